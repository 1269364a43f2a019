#pragma once

#include <string_view>

enum class MessageIcon { Stop, Information };
/// The buttons of a message: Ok alone, or Yes and No for a question. Every question the program asks is
/// before something that cannot be undone, so No is its default answer: the one Enter or Esc gives.
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

/// How the core speaks to the user: message boxes and the busy cursor. The windows implement it
/// with real dialogs, the command-line tool with the terminal, tests with a recorder.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;

  /// Shows `text` (UTF-8, lines separated by the message line break) and returns the button pressed.
  virtual MessageAnswer ShowMessage(std::string_view title, std::string_view text, MessageIcon icon,
                                    MessageButtons buttons) = 0;
  virtual void ShowBusyCursor() = 0;
  virtual void ShowNormalCursor() = 0;
};

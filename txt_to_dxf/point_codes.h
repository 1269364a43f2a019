#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "model/records.h"
#include "model/settings.h"
#include "model/text_output.h"
#include "txt_to_dxf/code_table.h"
#include "txt_to_dxf/txt_characters.h"

/// What a code makes of the points of "[PUNTO1]" and "[PUNTO2]" that have it: the layer they go on
/// instead of their section's, and the block inserted at each of them. Empty for none.
struct CodeEffect {
  std::string layer;
  std::string block;
};

/// The effect of a code read as `bytes` from a TXT of `characters`: the table's first rule that takes
/// it, else with "Capa según el código" a layer of the code's name, else none.
CodeEffect EffectOfCode(std::string_view bytes, TxtCharacters characters, const CodeSettings& settings,
                        const CodeTable& table);

/// The effects of the codes of one survey, by the code as the drawing writes it. Found once before
/// the entities are written and only read while they are, by any thread: a point finds its code's
/// effect in one lookup, however long the table.
class CodeEffects {
 public:
  /// Keeps the effect of `code`, unless it is none.
  void Add(std::string code, CodeEffect effect);
  /// The effect of `code`; none for a code without one.
  const CodeEffect* Find(std::string_view code) const {
    if (byCode_.empty() || code.empty()) return nullptr;
    const auto found = byCode_.find(code);
    return found == byCode_.end() ? nullptr : &found->second;
  }

 private:
  struct CodeHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view code) const { return std::hash<std::string_view>{}(code); }
  };

  std::unordered_map<std::string, CodeEffect, CodeHash, std::equal_to<>> byCode_;
};

/// The layer a point goes on: its code's, or `own` (PUNTOS, or its section's layer) when its code has
/// none. The labels that would be on `own` go with the point.
inline std::string_view CodedPointLayer(const CodeEffect* effect, std::string_view own) {
  return effect != nullptr && !effect->layer.empty() ? std::string_view(effect->layer) : own;
}

/// The block a code inserts at its points; empty for none.
inline std::string_view CodedBlock(const CodeEffect* effect) {
  return effect != nullptr ? std::string_view(effect->block) : std::string_view();
}

/// Writes the INSERT of the block a point's code inserts, at the point and on its layer; nothing for
/// a code that inserts none.
void WriteCodedInsert(LineOutput& out, const PointRecord& point, const CodeEffect* effect);

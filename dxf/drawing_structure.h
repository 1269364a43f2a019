#pragma once

#include <string>
#include <string_view>

#include "dxf/dxf_text.h"

/// The structure of a drawing, followed pair by pair: the one statement of it that the reading of a
/// drawing and its cutting into stretches both follow. Entities start at (0, NAME) pairs between
/// entities; pairs outside any section are model space. Passed over: the definition sections
/// (`IsDefinitionSection`) up to their (0, ENDSEC), whatever lies between (0, BLOCK) and (0, ENDBLK),
/// and pairs of no entity (comments, the groups of ENDSEC or ENDBLK). VERTEX entities belong to the
/// POLYLINE before them, ATTRIB entities to the INSERT; SEQEND closes either. The HEADER's $ACADVER
/// and $DWGCODEPAGE say how the strings after them are decoded. (0, EOF) ends the drawing wherever it is.
class DrawingStructure {
 public:
  /// What following a pair did.
  enum class Step {
    Nothing,       ///< a group of the entity, a pair passed over, the continuation of an entity
    EntityStarts,  ///< a (0, NAME) pair between entities: the entity NAME starts
    PassingOver,   ///< (0, SECTION) or (0, BLOCK): what follows may be passed over
    DrawingEnds,   ///< (0, EOF)
  };

  /// The definition sections whose content a reading may take besides the entities.
  enum class Definitions { None, Header, Tables, Blocks };

  explicit DrawingStructure(DxfEncoding encoding) : encoding_(encoding) {}

  /// Follows the next pair of the drawing. Within an entity only its pairs of code 0 need be given: the
  /// others are its groups, and change nothing.
  Step Follow(int code, std::string_view value);
  /// True when the pair (code, value) is an entity that belongs to the one being read (a VERTEX of a
  /// POLYLINE, an ATTRIB of an INSERT): it continues that entity rather than starting one.
  bool Continues(int code, std::string_view value) const;
  /// True inside an entity, where a pair that is not of code 0 is one of its groups.
  bool InEntity() const { return place_ == Place::InEntity; }
  /// True where the reading takes an entity that starts at the next (0, NAME): between entities or
  /// within one (and not in a block or a section passed over, or right after a section's start).
  bool AmongEntities() const { return place_ == Place::Between || place_ == Place::InEntity; }
  /// The definition section being passed over, if it is one of those a reading may take.
  Definitions PassingOverDefinitions() const {
    return place_ == Place::InDefinitionSection ? definitions_ : Definitions::None;
  }
  /// How the strings are decoded where the walk is.
  DxfEncoding encoding() const { return encoding_; }
  /// Decodes the strings by `encoding` from here on, as a walk from the drawing's start would have.
  void DecodeFrom(DxfEncoding encoding) { encoding_ = encoding; }

 private:
  enum class Place { Between, InEntity, AfterSectionStart, InDefinitionSection, InBlock };

  Step FollowBetweenEntities(int code, std::string_view value);
  void FollowSectionName(std::string_view name);
  void FollowInHeader(int code, std::string_view value);

  Place place_ = Place::Between;
  std::string_view follower_;  // the kind of entity that belongs to the one being read, if any
  Definitions definitions_ = Definitions::None;
  bool versionNext_ = false;
  bool codePageNext_ = false;
  std::string version_;  // $ACADVER, as far as it is known
  DxfEncoding codePage_ = DxfEncoding::Windows1252;  // what $DWGCODEPAGE names
  DxfEncoding encoding_;
};

/// True when the pair (code, value) is an entity that belongs to an entity `owner` before it: a VERTEX
/// to a POLYLINE, an ATTRIB to an INSERT.
bool ContinuesEntity(std::string_view owner, int code, std::string_view value);

/// True for the name of a section whose entities are definitions, which the reading passes over.
bool IsDefinitionSection(std::string_view name);

/// True when a (0, NAME) pair may start an entity between entities wherever it is met in a file:
/// NAME has a letter, continues no entity (VERTEX, ATTRIB, SEQEND) and bounds no section or block
/// (SECTION, ENDSEC, BLOCK, ENDBLK, EOF).
bool MayStartEntity(std::string_view value);

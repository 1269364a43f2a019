/*
 * Follows a drawing pair by pair as a small state machine and answers at each pair whether an
 * entity starts, a section or block is entered, the drawing ends, or nothing changes. The walk's
 * place is kept between calls, so pairs must come in file order. A pair that ends one place is
 * judged again as a pair between entities within the same call, so it can end one entity and start
 * the next. Header pairs update the string encoding on the way. The free functions at the end use
 * the same name tables but no walk state.
 */
#include "dxf/drawing_structure.h"

#include <algorithm>
#include <array>

#include "dxf/pair_reader.h"
#include "model/fields.h"

namespace {

// A section with any other name, ENTITIES among them, is walked for entities.
constexpr std::array<std::string_view, 7> kDefinitionSections = {"HEADER",  "CLASSES",        "TABLES",  "BLOCKS",
                                                                 "OBJECTS", "THUMBNAILIMAGE", "ACDSDATA"};
constexpr std::string_view kVersionVariable = "$ACADVER";
constexpr std::string_view kCodePageVariable = "$DWGCODEPAGE";

/// Entities that belong to the entity before them, and the one that closes them.
struct Follower {
  std::string_view owner;
  std::string_view follower;
};
constexpr std::array<Follower, 2> kFollowers = {Follower{"POLYLINE", "VERTEX"}, Follower{"INSERT", "ATTRIB"}};
constexpr std::string_view kEndOfFollowers = "SEQEND";

/// The names that start or end what the reading passes over, or end the drawing.
constexpr std::array<std::string_view, 5> kBounds = {"SECTION", "ENDSEC", "BLOCK", "ENDBLK", "EOF"};

std::string_view FollowerOf(std::string_view name) {
  for (const Follower& entry : kFollowers) {
    if (entry.owner == name) return entry.follower;
  }
  return {};
}

}  // namespace

DrawingStructure::Step DrawingStructure::Follow(int code, std::string_view value) {
  switch (place_) {
    case Place::Between:
      return FollowBetweenEntities(code, value);
    case Place::InEntity:
      // After POLYLINE, (0, VERTEX) stays inside the entity, while (0, LINE) ends it and starts
      // the next one.
      if (code != 0 || Continues(code, value)) return Step::Nothing;
      place_ = Place::Between;
      return FollowBetweenEntities(code, value);
    case Place::AfterSectionStart:
      // A section without a name pair is not passed over, and the pair found instead may itself
      // start an entity.
      if (code != 2) {
        place_ = Place::Between;
        return FollowBetweenEntities(code, value);
      }
      FollowSectionName(TrimTrailingBlanks(value));
      return Step::Nothing;
    case Place::InDefinitionSection:
      // EOF counts too, so a section that lacks its ENDSEC still lets the drawing end; a (0,
      // SECTION) in here is ignored.
      if (code == 0 && (NamesEntity(value, "ENDSEC") || NamesEntity(value, "EOF"))) {
        place_ = Place::Between;
        return FollowBetweenEntities(code, value);
      }
      if (definitions_ == Definitions::Header) FollowInHeader(code, value);
      return Step::Nothing;
    case Place::InBlock:
      if (code == 0 && (NamesEntity(value, "ENDBLK") || NamesEntity(value, "EOF"))) {
        place_ = Place::Between;
        return FollowBetweenEntities(code, value);
      }
      return Step::Nothing;
  }
  return Step::Nothing;
}

bool DrawingStructure::Continues(int code, std::string_view value) const {
  return code == 0 && !follower_.empty() && NamesEntity(value, follower_);
}

DrawingStructure::Step DrawingStructure::FollowBetweenEntities(int code, std::string_view value) {
  if (code != 0) return Step::Nothing;  // a pair of no entity, passed over wherever it is
  const std::string_view name = TrimTrailingBlanks(value);
  if (name == "EOF") return Step::DrawingEnds;
  if (name == "SECTION" || name == "BLOCK") {
    place_ = name == "SECTION" ? Place::AfterSectionStart : Place::InBlock;
    return Step::PassingOver;
  }
  // Every other name counts as an entity here, even ENDSEC, ENDBLK and SEQEND; `MayStartEntity` is
  // the stricter test.
  place_ = Place::InEntity;
  follower_ = FollowerOf(name);
  return Step::EntityStarts;
}

void DrawingStructure::FollowSectionName(std::string_view name) {
  place_ = IsDefinitionSection(name) ? Place::InDefinitionSection : Place::Between;
  definitions_ = name == "HEADER"   ? Definitions::Header
                 : name == "TABLES" ? Definitions::Tables
                 : name == "BLOCKS" ? Definitions::Blocks
                                    : Definitions::None;
  // A variable name left without its value in an earlier section must not claim a value in this
  // one.
  versionNext_ = false;
  codePageNext_ = false;
}

void DrawingStructure::FollowInHeader(int code, std::string_view value) {
  if (code == 9) {
    const std::string_view variable = TrimBlanks(value);
    // Each code 9 sets both flags anew, so a value counts only for the latest variable named.
    versionNext_ = variable == kVersionVariable;
    codePageNext_ = variable == kCodePageVariable;
  } else if (versionNext_ && code == 1) {
    // Kept beyond this pair, because a code page that comes later is weighed against it.
    version_.assign(value);
    encoding_ = EncodingOfVersion(version_, codePage_);
    versionNext_ = false;
  } else if (codePageNext_ && code == 3) {
    // Either variable may come first: the version says whether the code page counts.
    codePage_ = EncodingOfCodePage(value);
    encoding_ = EncodingOfVersion(version_, codePage_);
    codePageNext_ = false;
  }
}

bool ContinuesEntity(std::string_view owner, int code, std::string_view value) {
  const std::string_view follower = FollowerOf(owner);
  return code == 0 && !follower.empty() && NamesEntity(value, follower);
}

bool IsDefinitionSection(std::string_view name) {
  return std::find(kDefinitionSections.begin(), kDefinitionSections.end(), name) != kDefinitionSections.end();
}

// Needs no walk state, so it can judge a pair met anywhere: "LINE" passes, while "VERTEX" fails
// because it would split a polyline.
bool MayStartEntity(std::string_view value) {
  const std::string_view name = TrimTrailingBlanks(value);
  // A value "0" (a layer "0", a flag) is followed by a code line, which has no letter: such a pair of
  // lines is not taken for the start of an entity.
  if (std::none_of(name.begin(), name.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); })) {
    return false;
  }
  const auto named = [name](std::string_view other) { return name == other; };
  return std::none_of(kBounds.begin(), kBounds.end(), named) && name != kEndOfFollowers &&
         std::none_of(kFollowers.begin(), kFollowers.end(),
                      [&](const Follower& entry) { return named(entry.follower); });
}

/*
 * Resolves each code to a layer and block, stores the results for lookup by code, and writes the
 * block's INSERT at a point.
 */
#include "txt_to_dxf/point_codes.h"

#include "dxf/writer.h"
#include "model/fields.h"

CodeEffect EffectOfCode(std::string_view bytes, TxtCharacters characters, const CodeSettings& settings,
                        const CodeTable& table) {
  if (bytes.empty()) return {};
  std::string code;
  AssignDxfText(code, bytes, characters);
  // A matching rule is final: one with only a block gives no layer, even with `layerByCode` on.
  if (const CodeRule* rule = FirstRuleFor(table, code)) return {rule->layer, rule->block};
  if (!settings.layerByCode) return {};
  // A layer named by the TXT, as a section's layer line names one.
  std::string layer;
  AssignDxfName(layer, TrimTrailingTxtBlanks(bytes), characters);
  return {std::move(layer), {}};
}

void CodeEffects::Add(std::string code, CodeEffect effect) {
  if (effect.layer.empty() && effect.block.empty()) return;
  // A code added twice keeps its first effect.
  byCode_.try_emplace(std::move(code), std::move(effect));
}

void WriteCodedInsert(LineOutput& out, const PointRecord& point, const CodeEffect* effect) {
  const std::string_view block = CodedBlock(effect);
  if (block.empty()) return;
  // The layer comes from `point`, not `effect`, so callers set the coded layer first.
  WriteInsertEntity(out, InsertRecord{point.layer, point.number, point.x, point.y, point.z, std::string(block)});
}

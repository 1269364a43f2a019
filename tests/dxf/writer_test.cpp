#include "dxf/writer.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace {

TEST(DxfWriter, EveryWriterMatchesTheGoldenFile) {
  CollectingOutput out;
  WriteDxfOpening(out);
  WritePointEntity(out, PointRecord{" TOPO  ", "17", -3.4567, 2.5, -0.0});
  WriteTextEntity(out, PointRecord{"NUMEROS", "", 100.5, 200.25, 50.5}, "  0012 ", 0.25);
  WriteTextEntity(out, PointRecord{}, "", 1.0);
  WriteInsertEntity(out, InsertRecord{"ARBOLES ", "9", 345678.901, 4567890.123, -1.25, "PINO  "});
  for (const char* layer : {"BORDE", "EJE  "}) {
    const PointRecord vertex{layer, "1", 1, 2, 3};
    WritePolylineHeader(out, vertex);
    WriteVertexEntity(out, vertex);
    WriteSeqEnd(out);
  }
  WriteDxfClosing(out);
  EXPECT_EQ(out.text, ReadBytes(TestData("dxf_writer/every_writer.dxf")));
}

}  // namespace

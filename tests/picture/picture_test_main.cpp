#include <gtest/gtest.h>

#include <QGuiApplication>

// Painting needs Qt's fonts, so the tests run inside an application, on the offscreen platform.
int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

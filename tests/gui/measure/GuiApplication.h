#pragma once

#include <QGuiApplication>

namespace orvane::gui::testing {

// The one QGuiApplication these tests need for fonts, made on first use (offscreen, as the
// test environment sets) and kept to the end of the process.
inline QGuiApplication& guiApplication() {
  static int argc = 1;
  static char name[] = "gui_measure_tests";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* application = new QGuiApplication(argc, argv);
  return *application;
}

}  // namespace orvane::gui::testing

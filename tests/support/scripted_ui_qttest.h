// ScriptedUi for Qt Test programs: an unscripted question fails the running
// Qt test.
#pragma once

#include <QtTest>

#include <string>

#define KOBUTO_SCRIPTED_UI_FAIL(message) \
  QTest::qFail(std::string(message).c_str(), __FILE__, __LINE__)
#include "tests/support/scripted_ui.h"

// Window tests find controls by their names and the program's own files
// (the bundled sample log) beside the test data.
#pragma once

#include <QObject>
#include <QtTest>
#include <string>

namespace kobuto::testing {

// The child control of window named name; fails the running test when absent.
template <class T>
T* Child(QObject* window, const char* name) {
  T* child = window->findChild<T*>(QString::fromLatin1(name));
  if (!child) QTest::qFail(name, __FILE__, __LINE__);
  return child;
}

// The files that ship with the program, and the sample score log among them.
inline const std::string kResources = std::string(KOBUTO_TEST_DATA_DIR) + "/../../resources";
inline const std::string kSampleLog = kResources + "/sample/mjscore.txt";

}  // namespace kobuto::testing

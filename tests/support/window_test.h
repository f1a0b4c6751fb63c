// What the window tests share: finding a control by its name, and the
// program folder's files (default master lists, the bundled sample log).
#pragma once

#include <QObject>
#include <QtTest>
#include <string>

namespace kobuto::testing {

// The source tree's resources folder, which holds what the program folder does.
inline const std::string kResourcesFolder = std::string(KOBUTO_TEST_DATA_DIR) + "/../../resources";
inline const std::string kSampleLog = kResourcesFolder + "/sample/mjscore.txt";

// The child control named name; fails the running test when there is none.
template <class T>
T* Child(QObject* window, const char* name) {
  T* child = window->findChild<T*>(QString::fromLatin1(name));
  if (!child) QTest::qFail(name, __FILE__, __LINE__);
  return child;
}

}  // namespace kobuto::testing

// What the window tests share: the bundled sample log and finding a control
// by its name (a missing control fails the running Qt test).
#pragma once

#include <QObject>
#include <QString>
#include <QtTest>

#include <string>

namespace kobuto::testing {

inline const std::string kResources = std::string(KOBUTO_TEST_DATA_DIR) + "/../../resources";
inline const std::string kSampleLog = kResources + "/sample/mjscore.txt";

template <class T>
T* Child(QObject* parent, const char* name) {
  T* child = parent->findChild<T*>(QString::fromLatin1(name));
  if (!child) QTest::qFail(name, __FILE__, __LINE__);
  return child;
}

}  // namespace kobuto::testing

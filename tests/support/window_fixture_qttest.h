// What the window tests share: the bundled sample log and finding a control
// by its name (a missing control fails the running Qt test).
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QtTest>

#include <string>

namespace kobuto::testing {

inline const std::string kResources = std::string(KOBUTO_TEST_DATA_DIR) + "/../../resources";
inline const std::string kSampleLog = kResources + "/sample/mjscore.txt";

template <class T>
T* Child(QObject* parent, const QString& name) {
  T* child = parent->findChild<T*>(name);
  if (!child) QTest::qFail(qPrintable(name), __FILE__, __LINE__);
  return child;
}
template <class T>
T* Child(QObject* parent, const char* name) {
  return Child<T>(parent, QString::fromLatin1(name));
}

// 条件変更 on window: the period chosen in the selection dialog, then ＯＫ.
inline void ChoosePeriod(QWidget* window, int dateType, int year = 0, int month = 0) {
  bool shown = false;
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    QVERIFY(dialog);
    QCOMPARE(dialog->objectName(), QStringLiteral("frmSelectKey"));
    shown = true;
    Child<QComboBox>(dialog, "cbxDateType")->setCurrentIndex(dateType);
    auto* years = Child<QComboBox>(dialog, "cbxYear");
    if (year != 0) years->setCurrentIndex(years->findData(year));
    auto* months = Child<QComboBox>(dialog, "cbxMonth");
    if (month != 0) months->setCurrentIndex(months->findData(month));
    Child<QPushButton>(dialog, "btnAns_0")->click();
  });
  QTest::mouseClick(Child<QPushButton>(window, "cmdCondition"), Qt::LeftButton);
  QVERIFY(shown);
}

}  // namespace kobuto::testing

// The shared graph painting on images: lines keep their logical width at a
// device pixel ratio of 2, values land where the scale maps them, and bottom
// labels that would overlap are left out.
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "views/graph/graph_axes.h"

using namespace kobuto;

namespace {

const QColor kInk(0, 0, 0);

QImage Canvas(qreal ratio) {
  QImage image(QSize(200, 100) * ratio, QImage::Format_ARGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  return image;
}

// The device rows of column x that are not white.
std::vector<int> InkedRows(const QImage& image, int x) {
  std::vector<int> rows;
  for (int y = 0; y < image.height(); ++y) {
    if (image.pixelColor(x, y) != QColor(Qt::white)) rows.push_back(y);
  }
  return rows;
}

}  // namespace

class GraphAxesTest : public QObject {
  Q_OBJECT
 private slots:
  void zeroLineKeepsItsWidthAtEveryPixelRatio() {
    for (qreal ratio : {1.0, 2.0}) {
      QImage image = Canvas(ratio);
      QPainter painter(&image);
      // Plot 0..200 x 0..100 logical; -50..50 puts 0 in the middle.
      GraphAxes axes(painter, QRectF(0, 0, 200, 100), GraphMargins{});
      QCOMPARE(axes.Y({-50, 50, 25}, 0), 50.0);
      QCOMPARE(axes.Y({-50, 50, 25}, 50), 0.0);
      axes.PaintZeroLine({-50, 50, 25}, kInk, 1.0);
      painter.end();
      std::vector<int> rows = InkedRows(image, static_cast<int>(100 * ratio));
      QCOMPARE(static_cast<int>(rows.size()), static_cast<int>(ratio));
      QCOMPARE(rows.front(), static_cast<int>(50 * ratio));
    }
  }

  // Points on the scale's ends stay off the frame.
  void anInsetKeepsTheScaleInsideThePlot() {
    QImage image = Canvas(1);
    QPainter painter(&image);
    GraphMargins margins;
    margins.inset = 10;
    GraphAxes axes(painter, QRectF(0, 0, 200, 100), margins);
    QCOMPARE(axes.Y({1500, 1600, 50}, 1500), 90.0);
    QCOMPARE(axes.Y({1500, 1600, 50}, 1600), 10.0);
    QCOMPARE(axes.plot(), QRectF(0, 0, 200, 100));
  }

  void noZeroLineOutsideTheScale() {
    QImage image = Canvas(1);
    QPainter painter(&image);
    GraphAxes axes(painter, QRectF(0, 0, 200, 100), GraphMargins{});
    axes.PaintZeroLine({1400, 1550, 50}, kInk);
    painter.end();
    QVERIFY(InkedRows(image, 100).empty());
  }

  void marginsLeaveRoomAndPointsSpreadAcrossThePlot() {
    QImage image = Canvas(1);
    QPainter painter(&image);
    GraphAxes axes(painter, QRectF(0, 0, 200, 100), GraphMargins{30, 10, 20, 15});
    QCOMPARE(axes.plot(), QRectF(30, 10, 150, 75));
    QCOMPARE(axes.X(0, 3), 30.0);
    QCOMPARE(axes.X(2, 3), 180.0);
    QCOMPARE(axes.PointAt(110, 3), 1);
    QCOMPARE(axes.PointAt(10, 3), -1);
  }

  void overlappingBottomLabelsAreLeftOut() {
    QImage wide = Canvas(1);
    QPainter painter(&wide);
    GraphAxes axes(painter, QRectF(0, 0, 200, 100), GraphMargins{0, 0, 0, 30});
    // Two labels 4 px apart cannot both be drawn; the first one stays.
    axes.PaintBottomLabels({{50, QStringLiteral("24/01/01")}, {54, QStringLiteral("24/01/02")}}, 0, kInk);
    painter.end();
    QImage single = Canvas(1);
    QPainter second(&single);
    GraphAxes alone(second, QRectF(0, 0, 200, 100), GraphMargins{0, 0, 0, 30});
    alone.PaintBottomLabels({{50, QStringLiteral("24/01/01")}}, 0, kInk);
    second.end();
    QCOMPARE(wide, single);
  }

  void labelWidthIsTheWidestTick() {
    QFont font;
    QFontMetricsF metrics(font);
    auto text = [](double v) { return QString::number(v); };
    const qreal width = GraphLabelWidth(metrics, {-1000, 10, 500}, text);
    QCOMPARE(width, metrics.horizontalAdvance(QStringLiteral("-1000")));
  }
};

QTEST_MAIN(GraphAxesTest)
#include "graph_axes_test.moc"

/*
 * Draws a player's per-game cumulative score and rating as two lines over one x axis of games,
 * with the score scale on the left and the rating scale on the right, and can save the drawing as
 * a PNG. ShowScoreGraph stores the series and derives the scale, both axes and the date labels
 * from it. The margins, and so the plot rectangle used by PlotRect, GameAt and GameX, depend on
 * the widths of those axes' labels. Mouse events keep mouse_ and hovered_ current and emit
 * gameHovered when the game changes; Paint reads both to draw the cross-hair and rings. Picture
 * reuses Paint on an image, without the cross-hair.
 */
#include "views/detail/score_graph_widget.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardPaths>

#include "app/score_graph_texts.h"
#include "common/ui.h"
#include "views/graph/graph_axes.h"

namespace kobuto {
namespace {

const QColor kPlotBack(255, 255, 255);
// Fills the margins around the plot, and the whole image in Picture before painting.
const QColor kOutside(246, 246, 246);
const QColor kFrame(96, 96, 96);
const QColor kGrid(176, 176, 176);
const QColor kZero(64, 64, 64);
const QColor kText(32, 32, 32);
const QColor kCrossHair(128, 128, 128);

// One formatter serves both for measuring the margins and for painting the labels, so the measured
// widths match the painted text.
QString LabelText(double value) { return QString::fromStdString(ScoreGraphValueLabel(value)); }

// Room around the plot: value labels on both sides, the title and legend above,
// one row of dates below.
GraphMargins Margins(const QFontMetricsF& metrics, const GraphScale& score, const GraphScale& rate) {
  // The gap between the value labels and the plot is one average character plus 4 pixels.
  const qreal gap = metrics.averageCharWidth() + 4;
  GraphMargins m;
  m.left = GraphLabelWidth(metrics, score, LabelText) + gap;
  m.right = GraphLabelWidth(metrics, rate, LabelText) + gap;
  // The top margin holds the title and legend row, which Paint centres 0.8 line heights plus 2
  // pixels above the plot.
  m.top = metrics.height() * 1.6 + 4;
  m.bottom = metrics.height() + 8;
  // Half a label and a little air: the end labels stay beside the plot.
  m.inset = metrics.height() / 2 + 4;
  return m;
}

}  // namespace

const QColor ScoreGraphWidget::kScoreColor(0, 0, 192);
const QColor ScoreGraphWidget::kRateColor(208, 64, 0);

ScoreGraphWidget::FileChooser& ScoreGraphWidget::fileChooser() {
  // A function-local static: one chooser is shared by every widget and made on the first call.
  // Assigning to the returned reference changes it for all later saves.
  static FileChooser chooser = [](QWidget* parent, const QString& suggested) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("スコアグラフを保存"), suggested,
                                        QStringLiteral("PNG画像 (*.png)"));
  };
  return chooser;
}

ScoreGraphWidget::ScoreGraphWidget(QWidget* parent) : QWidget(parent) {
  setObjectName("pctScoreGraph");
  // Tracking is needed so mouseMoveEvent arrives without a button held. The opaque attribute
  // relies on Paint filling the whole rect first.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  menu_ = new QMenu(this);
  menu_->setObjectName("mnuScoreGraph");
  QAction* save = menu_->addAction(QStringLiteral("画像として保存(&S)..."));
  save->setObjectName("mn_SaveScoreGraph");
  connect(save, &QAction::triggered, this, [this] { SaveWithDialog(); });
  InitScoreGraph();
}

QSize ScoreGraphWidget::sizeHint() const { return {720, 360}; }
QSize ScoreGraphWidget::minimumSizeHint() const { return {320, 200}; }

// An empty list with no title and no file name; a save then offers the default name.
void ScoreGraphWidget::InitScoreGraph() { ShowScoreGraph(DpScoreList(), QString(), QString()); }

void ScoreGraphWidget::ShowScoreGraph(const DpScoreList& list, const QString& title,
                                      const QString& fileName) {
  list_ = list;
  scale_ = GetScoreGraphScale(list_);
  scoreAxis_ = ScoreGraphScoreAxis(scale_);
  rateAxis_ = ScoreGraphRateAxis(scale_);
  dateLabels_ = ScoreGraphDateLabels(list_);
  title_ = title;
  fileName_ = fileName;
  // The hovered game is recomputed for the new series from the last position. A negative x means
  // the mouse is away (the initial value and what leaveEvent sets). gameHovered is emitted only if
  // the index changes.
  SetHovered(mouse_.x() >= 0 ? GameAt(mouse_.x()) : -1);
  update();
}

QRectF ScoreGraphWidget::PlotRect() const {
  const QFontMetricsF metrics(font());
  const GraphMargins m = Margins(metrics, scoreAxis_, rateAxis_);
  // For example, with a left margin of 40, a right margin of 30 and a width of 720, the plot runs
  // from x 40 to 690.
  return QRectF(rect()).adjusted(m.left, m.top, -m.right, -m.bottom);
}

int32_t ScoreGraphWidget::GameAt(qreal x) const {
  const QRectF plot = PlotRect();
  // Measured with the widget's font; Paint measures with the painter's font, which Picture sets to
  // the widget's font.
  return GraphPointAt(x, static_cast<int32_t>(list_.Scores.size()), plot.left(), plot.right());
}

qreal ScoreGraphWidget::GameX(int32_t i) const {
  const QRectF plot = PlotRect();
  return GraphPointX(i, static_cast<int32_t>(list_.Scores.size()), plot.left(), plot.right());
}

void ScoreGraphWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Paint(painter, true);
}

void ScoreGraphWidget::Paint(QPainter& painter, bool withCrossHair) const {
  const QRectF area(rect());
  painter.fillRect(area, kOutside);
  const QFontMetricsF metrics(painter.font());
  GraphAxes axes(painter, area, Margins(metrics, scoreAxis_, rateAxis_));
  const QRectF& plot = axes.plot();
  axes.PaintBackground(kPlotBack);

  const auto n = static_cast<int32_t>(list_.Scores.size());
  std::vector<qreal> labelXs;
  std::vector<std::pair<qreal, QString>> bottom;
  // Each date label pairs a game index with a text. It yields both a vertical grid line and a
  // bottom label at that game's x.
  for (const auto& [i, text] : dateLabels_) {
    labelXs.push_back(axes.X(i, n));
    bottom.emplace_back(axes.X(i, n), QString::fromStdString(text));
  }
  axes.PaintHorizontalGrid(scoreAxis_, kGrid);
  axes.PaintVerticalGrid(labelXs, kGrid);
  axes.PaintZeroLine(scoreAxis_, kZero);
  axes.PaintFrame(kFrame);
  axes.PaintValueLabels(scoreAxis_, Qt::AlignLeft, LabelText, kScoreColor);
  axes.PaintValueLabels(rateAxis_, Qt::AlignRight, LabelText, kRateColor);
  axes.PaintBottomLabels(bottom, 0, kText);

  std::vector<QPointF> sums;
  std::vector<QPointF> rates;
  // sums gets one point per game, so sums[i] belongs to game i; the ring code relies on this.
  // rates may skip games.
  for (int32_t i = 0; i < n; ++i) {
    const DpScore& s = list_.Scores[i];
    const qreal x = axes.X(i, n);
    sums.emplace_back(x, axes.Y(scoreAxis_, s.PointSum));
    // Before the player's first rated game there is no rating to draw.
    if (s.Rate != 0) rates.emplace_back(x, axes.Y(rateAxis_, s.Rate));
  }
  // Rates are drawn first so that the score line lies on top.
  axes.PaintSeries(rates, GraphPen(kRateColor, 1.5));
  axes.PaintSeries(sums, GraphPen(kScoreColor, 2.0));

  // Title on the left, legend on the right, above the plot.
  painter.save();
  // The vertical centre of the title and legend row, inside the top margin that Margins reserves.
  const qreal lineY = plot.top() - metrics.height() * 0.8 - 2;
  painter.setPen(kText);
  painter.drawText(QRectF(plot.left(), lineY - metrics.height() / 2, plot.width() / 2, metrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, title_);
  // The legend is laid out right to left from the plot's right edge: a text, then its sample line
  // to the left of it, then two characters of space. The rating entry therefore ends rightmost,
  // with the score entry to its left.
  qreal x = plot.right();
  const qreal sample = metrics.averageCharWidth() * 4;
  for (const auto& [caption, color] : {std::pair{kScoreGraphRateLegend, kRateColor},
                                       std::pair{kScoreGraphScoreLegend, kScoreColor}}) {
    const QString text = QString::fromUtf8(caption);
    const qreal width = metrics.horizontalAdvance(text) + 1;
    x -= width;
    painter.setPen(kText);
    painter.drawText(QRectF(x, lineY - metrics.height() / 2, width, metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text);
    x -= 4 + sample;
    painter.setPen(GraphPen(color, 2.0));
    painter.drawLine(QPointF(x, GraphCrisp(lineY)), QPointF(x + sample, GraphCrisp(lineY)));
    x -= metrics.averageCharWidth() * 2;
  }
  painter.restore();

  // Saved pictures pass false. On screen the cross-hair shows only while the mouse is inside the
  // plot.
  if (!withCrossHair || !plot.contains(mouse_)) return;
  axes.PaintCrossHair(mouse_.x(), kCrossHair);
  painter.save();
  painter.setPen(GraphPen(kCrossHair, 1.0, Qt::DashLine));
  painter.drawLine(QPointF(plot.left(), GraphCrisp(mouse_.y())), QPointF(plot.right(), GraphCrisp(mouse_.y())));
  // sums is indexed by game, so a ring is drawn only for an index inside the series.
  if (hovered_ >= 0 && hovered_ < n) {
    // Rings on the game whose detail is shown.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    // The ring radius is 0.6 of an average character plus 2 pixels.
    const qreal r = metrics.averageCharWidth() * 0.6 + 2;
    painter.setPen(GraphPen(kScoreColor, 1.5));
    painter.drawEllipse(sums[hovered_], r, r);
    const DpScore& s = list_.Scores[hovered_];
    if (s.Rate != 0) {
      painter.setPen(GraphPen(kRateColor, 1.5));
      // The rating ring shares the score ring's x, because both points were placed at that game's
      // x.
      painter.drawEllipse(QPointF(sums[hovered_].x(), axes.Y(rateAxis_, s.Rate)), r, r);
    }
  }
  painter.restore();
}

void ScoreGraphWidget::SetHovered(int32_t index) {
  // Emitting only on change means moves within one game's span do not rewrite the detail.
  if (index == hovered_) return;
  hovered_ = index;
  emit gameHovered(index);
}

void ScoreGraphWidget::mouseMoveEvent(QMouseEvent* event) {
  mouse_ = event->position();
  SetHovered(GameAt(mouse_.x()));
  update();
}

void ScoreGraphWidget::leaveEvent(QEvent*) {
  // (-1, -1) marks "no mouse": the check in ShowScoreGraph and plot.contains in Paint both treat
  // it as outside.
  mouse_ = QPointF(-1, -1);
  SetHovered(-1);
  update();
}

void ScoreGraphWidget::contextMenuEvent(QContextMenuEvent* event) { menu_->exec(event->globalPos()); }

QImage ScoreGraphWidget::Picture() const {
  const qreal ratio = devicePixelRatioF();
  // The image is sized in device pixels and carries the ratio, so Paint works in widget
  // coordinates at screen resolution; for example, 720×360 at ratio 2 gives 1440×720 pixels.
  QImage image(size() * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(kOutside);
  QPainter painter(&image);
  // A painter on an image does not take the widget's font; it is set here so the margins and
  // labels match the widget.
  painter.setFont(font());
  Paint(painter, false);
  painter.end();
  return image;
}

bool ScoreGraphWidget::SaveAsPng(const QString& path) const { return Picture().save(path, "PNG"); }

void ScoreGraphWidget::SaveWithDialog() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (folder.isEmpty()) folder = QDir::homePath();
  const QString name = fileName_.isEmpty() ? QStringLiteral("スコアグラフ.png") : fileName_;
  // The suggested path is the pictures folder, or the home folder when that location is empty,
  // joined with the name.
  QString path = fileChooser()(this, QDir(folder).filePath(name));
  if (path.isEmpty()) return;
  // Appends .png unless the path already ends with it in any case; for example, "graph" becomes
  // "graph.png" and "A.PNG" stays as it is.
  if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) path += QStringLiteral(".png");
  if (!SaveAsPng(path)) {
    // The path is shown with the platform's own separators.
    const std::string text = "ファイルに保存できませんでした。\r\n" + QDir::toNativeSeparators(path).toStdString();
    CurrentUi().ShowMessage(text, "確認", MsgIcon::Warning, MsgButtons::Ok);
  }
}

}  // namespace kobuto

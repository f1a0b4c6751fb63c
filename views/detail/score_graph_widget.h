// pctScoreGraph: one player's cumulative final score and rating game by game
// over the selected games, with date labels along the bottom, the score scale
// on the left and the rating scale on the right. A cross-hair follows the
// mouse and the game under it is reported for the detail beside the graph;
// the context menu saves the graph as a PNG picture.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "stats/score_series.h"

class QMenu;
class QPainter;

namespace kobuto {

class ScoreGraphWidget : public QWidget {
  Q_OBJECT
 public:
  // The colours of the two series, as in the legend (linScore, linR).
  static const QColor kScoreColor;
  static const QColor kRateColor;

  explicit ScoreGraphWidget(QWidget* parent = nullptr);

  // ShowScoreGraph: draws list; title heads the picture and fileName is the
  // name offered when it is saved.
  void ShowScoreGraph(const DpScoreList& list, const QString& title, const QString& fileName);
  // InitScoreGraph: the empty graph.
  void InitScoreGraph();

  // What the graph is drawn with.
  const DpScoreList& series() const { return list_; }
  const ScoreGraphScale& scale() const { return scale_; }
  const GraphScale& scoreAxis() const { return scoreAxis_; }
  const GraphScale& rateAxis() const { return rateAxis_; }
  const std::vector<std::pair<int32_t, std::string>>& dateLabels() const { return dateLabels_; }
  const QString& fileName() const { return fileName_; }
  // The game under the mouse, -1 for none.
  int32_t hoveredGame() const { return hovered_; }
  // The game at x in widget coordinates, -1 outside the plot.
  int32_t GameAt(qreal x) const;
  // The x of game i in widget coordinates.
  qreal GameX(int32_t i) const;

  // The graph without cross-hair as a picture of the widget's size.
  QImage Picture() const;
  // Saves Picture() as PNG; false when the file cannot be written.
  bool SaveAsPng(const QString& path) const;
  // The context menu's command: asks for the file (the chooser below) and
  // saves; a failure is told to the user.
  void SaveWithDialog();

  // Picks the file to save to, starting from a suggested path; empty when the
  // user cancels. A file dialog unless replaced (tests).
  using FileChooser = std::function<QString(QWidget* parent, const QString& suggested)>;
  static FileChooser& fileChooser();

  QMenu* contextMenu() const { return menu_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // The game under the mouse changed (-1: none).
  void gameHovered(int32_t index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void Paint(QPainter& painter, bool withCrossHair) const;
  QRectF PlotRect() const;
  void SetHovered(int32_t index);

  DpScoreList list_;
  ScoreGraphScale scale_;
  GraphScale scoreAxis_;
  GraphScale rateAxis_;
  std::vector<std::pair<int32_t, std::string>> dateLabels_;
  QString title_;
  QString fileName_;
  int32_t hovered_ = -1;
  QPointF mouse_{-1, -1};
  QMenu* menu_ = nullptr;
};

}  // namespace kobuto

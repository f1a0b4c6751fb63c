/*
 * Puts the score graph beside a group of caption and value labels that describe one game, and
 * keeps those labels following the game the graph reports under the mouse. The constructor builds
 * the label rows from the detail texts of an empty series at index -1, so the number of rows is
 * fixed there. Later updates fill only as many labels as both the texts and the labels allow.
 * ShowScoreGraph loads a player's series for the key, then either draws it or clears the graph,
 * and finally refreshes the detail for whatever game is still hovered.
 */
#include "views/detail/score_graph_panel.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "app/score_graph_texts.h"
#include "common/error_report.h"
#include "stats/score_series.h"
#include "views/detail/score_graph_widget.h"

namespace kobuto {

ScoreGraphPanel::ScoreGraphPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("fraScoreGraph");
  graph_ = new ScoreGraphWidget(this);
  auto* detail = new QGroupBox(QStringLiteral("対局の詳細"), this);
  detail->setObjectName("fraScoreGraphDetail");
  auto* form = new QFormLayout(detail);
  form->setLabelAlignment(Qt::AlignLeft);
  // Each value label is at least as wide as a text in the 0000/00/00 00:00 layout plus 4 pixels,
  // so the column does not jump as the values change.
  const int valueWidth = fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00 00:00")) + 4;
  int index = 0;
  // The captions come from an empty series with no game (-1); the values start as whatever those
  // texts give for that case.
  for (const auto& [caption, value] : ScoreGraphDetailTexts(DpScoreList(), -1)) {
    auto* label = new QLabel(QString::fromStdString(value), detail);
    label->setObjectName(QStringLiteral("lblScoreGraphDetail_%1").arg(index++));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(valueWidth);
    form->addRow(QString::fromStdString(caption), label);
    values_.push_back(label);
  }
  auto* hint = new QLabel(QStringLiteral("グラフの上でマウスを動かすと\nその対局の詳細を表示します。\n右クリックで画像を保存できます。"), detail);
  hint->setObjectName("lblScoreGraphHint");
  hint->setStyleSheet(QStringLiteral("color: #606060"));
  form->addRow(hint);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(graph_, 1);
  layout->addWidget(detail, 0, Qt::AlignTop);
  // Every change of the hovered game, including -1 when the mouse leaves, rewrites the value
  // labels.
  connect(graph_, &ScoreGraphWidget::gameHovered, this, [this](int32_t i) { ShowScoreGraphDetaile(i); });
}

int32_t ScoreGraphPanel::ShowScoreGraph(const LoadedData& data, const SelectKey& key,
                                        int32_t playerID, const std::string& playerName,
                                        const std::string& periodText) {
  return Guard("frmMainShowScoreGraph", [&]() -> int32_t {
    DpScoreList list;
    // A non-positive playerID skips loading and leaves rc at 0. A load error also clears the
    // graph, but its number is still returned.
    int32_t rc = playerID > 0 ? GetDpScoreList(data, list, key, playerID) : 0;
    if (rc != 0 || playerID <= 0) {
      graph_->InitScoreGraph();
    } else {
      graph_->ShowScoreGraph(list, QString::fromStdString(ScoreGraphTitle(playerName, periodText)),
                             QString::fromStdString(ScoreGraphFileName(playerName, key)));
    }
    // The graph recomputes its hovered game from the last mouse position when it gets new data, so
    // the detail is refreshed from that game rather than reset.
    ShowScoreGraphDetaile(graph_->hoveredGame());
    return rc;
  });
}

void ScoreGraphPanel::ShowScoreGraphDetaile(int32_t index) {
  const auto texts = ScoreGraphDetailTexts(graph_->series(), index);
  // Stops at the shorter of the texts and the labels; labels beyond the texts keep their old text.
  for (size_t i = 0; i < texts.size() && i < values_.size(); ++i) {
    values_[i]->setText(QString::fromStdString(texts[i].second));
  }
}

}  // namespace kobuto

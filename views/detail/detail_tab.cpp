/*
 * Assembles the player detail tab: a player combo box above a tab widget whose five pages hold the
 * detail panels, and routes player choices between them. A choice in the combo box, or a double
 * click on an opponent in the head-to-head page, emits playerChosen. ShowRecordDetailTab looks the
 * player up in the record list once and hands the record, or null, to each panel. FillLists
 * refills the combo box and the table types under filling_, so that the refill itself emits no
 * choice.
 */
#include "views/detail/detail_tab.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "views/combo_rows.h"
#include "views/detail/compare_panel.h"
#include "views/detail/kyoku_count_panel.h"
#include "views/detail/player_info_panel.h"
#include "views/detail/point_rate_panel.h"
#include "views/detail/score_graph_panel.h"
#include "views/detail/top10_panel.h"
#include "views/detail/yaku_rate_panel.h"

namespace kobuto {

DetailTab::DetailTab(QWidget* parent) : QWidget(parent) {
  setObjectName("tabRecordDetail");
  combo_ = new QComboBox(this);
  combo_->setObjectName("cbxPlayerList");
  combo_->setMinimumContentsLength(12);
  // As wide as the longest name, so that no name is cut.
  combo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // Twenty entries show in the drop-down before it scrolls.
  SetComboDropRows(combo_, 20);
  auto* comboLabel = new QLabel(QStringLiteral("プレイヤ(&P)"), this);
  comboLabel->setBuddy(combo_);

  pages_ = new QTabWidget(this);
  pages_->setObjectName("tabDetailPages");
  pages_->setDocumentMode(true);

  // The information panel and the best-of lists share the first page.
  auto* summary = new QWidget(pages_);
  info_ = new PlayerInfoPanel(summary);
  top10_ = new Top10Panel(summary);
  // Side by side over the whole page, the information taking the larger part.
  auto* summaryLayout = new QHBoxLayout(summary);
  summaryLayout->addWidget(info_, 3);
  summaryLayout->addWidget(top10_, 2);

  auto* rates = new QSplitter(Qt::Horizontal, pages_);
  rates->setObjectName("splRates");
  pointRate_ = new PointRatePanel(rates);
  yakuRate_ = new YakuRatePanel(rates);
  rates->addWidget(pointRate_);
  rates->addWidget(yakuRate_);
  // The point table has ten columns, the yaku list four.
  rates->setStretchFactor(0, 3);
  rates->setStretchFactor(1, 2);
  rates->setChildrenCollapsible(false);

  scoreGraph_ = new ScoreGraphPanel(pages_);
  compare_ = new ComparePanel(pages_);
  kyokuCount_ = new KyokuCountPanel(pages_);

  pages_->addTab(summary, QStringLiteral("成績"));
  pages_->addTab(rates, QStringLiteral("点数割合・役"));
  pages_->addTab(scoreGraph_, QStringLiteral("スコアグラフ"));
  pages_->addTab(compare_, QStringLiteral("対戦成績"));
  pages_->addTab(kyokuCount_, QStringLiteral("局別成績"));

  auto* top = new QHBoxLayout;
  top->addWidget(comboLabel);
  top->addWidget(combo_);
  top->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(pages_, 1);

  // Qt emits activated only for a choice made by the user; filling_ is a further guard while the
  // list is rebuilt.
  connect(combo_, &QComboBox::activated, this, [this](int) {
    if (!filling_) emit playerChosen(chosenPlayer());
  });
  connect(compare_, &ComparePanel::opponentChosen, this, [this](int32_t player) {
    // An opponent without an entry in the combo box is ignored, and nothing is emitted.
    const int index = combo_->findData(player);
    if (index < 0) return;
    // setCurrentIndex does not emit activated, so the choice is emitted here once, explicitly.
    combo_->setCurrentIndex(index);
    emit playerChosen(player);
  });
}

void DetailTab::FillLists(const MainWindowState& state, int32_t playerID) {
  filling_ = true;
  combo_->clear();
  // 0 picks the first entry when playerID is not listed; when an ID occurs twice, its last entry
  // wins.
  int select = 0;
  for (size_t i = 0; i < state.list.size(); ++i) {
    combo_->addItem(QString::fromStdString(state.list[i].DispName), state.list[i].PlayerID);
    if (state.list[i].PlayerID == playerID) select = static_cast<int>(i);
  }
  // With an empty list the index stays -1, so chosenPlayer returns 0.
  if (combo_->count() > 0) combo_->setCurrentIndex(select);
  filling_ = false;
  kyokuCount_->FillTakuTypes(state.data.takuTypes);
}

int32_t DetailTab::chosenPlayer() const {
  // currentIndex is -1 when the combo box is empty.
  return combo_->currentIndex() >= 0 ? combo_->currentData().toInt() : 0;
}

void DetailTab::ShowRecordDetailTab(const MainWindowState& state, int32_t playerID) {
  const int32_t index = FindRecordList(state.list, playerID);
  const RecordListRec* record = index >= 0 ? &state.list[index] : nullptr;
  // A player without a record is passed as 0, so the graph, head-to-head and count pages show
  // empty.
  const int32_t player = record ? playerID : 0;
  info_->ShowPlayerInfo(state.list, index, state.key);
  pointRate_->ShowPointRate(record);
  yakuRate_->ShowYakuRate(record, state.data.yaku);
  top10_->ShowTop10(record, state.data.games);
  const std::string name = record ? record->DispName : std::string();
  scoreGraph_->ShowScoreGraph(state.data, state.key, player, name,
                              GetConditionTexts(state.key, state.data).date);
  compare_->ShowCompare(state.data, state.key, player);
  kyokuCount_->ShowKyokuCount(state.data, state.key, player);
}

}  // namespace kobuto

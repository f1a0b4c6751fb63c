/*
 * Builds the player tab's combo box and information panel, then fills the panel from text rows.
 * The constructor makes a caption and a value label for each entry of kPanelLabels and keys each
 * value label by its control name in labels_. It also adds a two-row table, grdComboCount, under
 * the labels. SetTexts is the only path that writes the panel. It sends two-cell rows to labels by
 * name and other rows into the table. While FillPlayers refills the combo box, filling_ keeps
 * playerChosen from being emitted.
 */
#include "views/player_info_view.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "stats/player_detail_texts.h"
#include "stats/record_list_items.h"
#include "views/combo_rows.h"

namespace kobuto {
namespace {

// The panel's labels in display order with the record list item each shows;
// the item's caption names the value.
struct PanelLabel {
  const char* name;
  int32_t item;
};
// The order of these entries sets each label's place in the grid. The constructor fills columns of
// nine, so entries 0 to 8 take grid columns 0 and 1, entries 9 to 17 take columns 2 and 3, and
// entries 18 to 24 take columns 4 and 5.
constexpr PanelLabel kPanelLabels[] = {
    {"lblCount", 1},         {"lblDateLast", 10},       {"lblR", 3},
    {"lblAgariRate", 5},     {"lblHurikomiRate", 6},    {"lblDoraRate", 7},
    {"lblAverage", 8},       {"lblRankAverage", 4},     {"lblRankCount_0", 16},
    {"lblRankCount_1", 17},  {"lblRankCount_2", 18},    {"lblRankCount_3", 19},
    {"lblRankLast", 25},     {"lblComboRankMax_0", 27}, {"lblComboRankMax_1", 28},
    {"lblComboRankMax_2", 29}, {"lblComboRankMax_3", 30}, {"lblScore", 22},
    {"lblYakitori", 20},     {"lblHako", 21},           {"lblComboRankLast", 26},
    {"lblTimeTotal", 12},    {"lblTimeAverage", 13},    {"lblTimeMax", 14},
    {"lblTimeMin", 15},
};

// "lblRankCount(0)" as the core names it is the control "lblRankCount_0".
std::string ControlName(std::string name) {
  // A name without a parenthesis is returned unchanged. Otherwise the text between '(' and the
  // last character is kept, so the name is taken to end with ')'. For "lblRankCount(0)", open is
  // 12 and the size is 15, so substr(13, 1) gives "0" and the result is "lblRankCount_0".
  auto open = name.find('(');
  if (open == std::string::npos) return name;
  return name.substr(0, open) + "_" + name.substr(open + 1, name.size() - open - 2);
}

}  // namespace

PlayerInfoView::PlayerInfoView(QWidget* parent) : QWidget(parent) {
  combo_ = new QComboBox(this);
  combo_->setObjectName("cbxPlayerList");
  combo_->setMinimumContentsLength(12);
  SetComboDropRows(combo_, 20);
  auto* comboLabel = new QLabel(QStringLiteral("プレイヤ(&P)"), this);
  comboLabel->setBuddy(combo_);

  auto* panel = new QGroupBox(QStringLiteral("プレイヤ情報"), this);
  panel->setObjectName("fraPlayerInfo");
  auto* grid = new QGridLayout(panel);
  const int perColumn = 9;
  int index = 0;
  for (const PanelLabel& def : kPanelLabels) {
    RecordListItemInfo info;
    GetRecordListItemInfo(def.item, info);
    auto* caption = new QLabel(QString::fromStdString(CaptionOneLine(info.Caption)), panel);
    auto* value = new QLabel(panel);
    value->setObjectName(def.name);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The minimum width fits an eight-digit value with separators, so the value column keeps its
    // width as texts change.
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("00,000,000")));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    labels_[def.name] = value;
    int row = index % perColumn;
    // Each entry takes a caption column and a value column. For index 10, the row is 10 % 9 = 1
    // and the caption column is (10 / 9) * 2 = 2, so the value goes in column 3.
    int col = (index / perColumn) * 2;
    grid->addWidget(caption, row, col);
    grid->addWidget(value, row, col + 1);
    ++index;
  }

  comboCount_ = new QTableWidget(2, 10, panel);
  comboCount_->setObjectName("grdComboCount");
  comboCount_->horizontalHeader()->hide();
  comboCount_->verticalHeader()->hide();
  comboCount_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  comboCount_->setSelectionMode(QAbstractItemView::NoSelection);
  comboCount_->setFocusPolicy(Qt::NoFocus);
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 10; ++c) {
      auto* item = new QTableWidgetItem;
      item->setTextAlignment(c == 0 ? (Qt::AlignLeft | Qt::AlignVCenter) : (Qt::AlignRight | Qt::AlignVCenter));
      // The first row and the first column are greyed as headers.
      if (r == 0 || c == 0) item->setBackground(QColor(236, 236, 236));
      comboCount_->setItem(r, c, item);
    }
  }
  comboCount_->resizeRowsToContents();
  // The height fits exactly the two rows plus a small margin, so the table never scrolls.
  comboCount_->setFixedHeight(comboCount_->rowHeight(0) * 2 + 4);
  // The table goes in row 9, below the nine label rows, and spans all six caption and value
  // columns.
  grid->addWidget(comboCount_, perColumn, 0, 1, 6);

  auto* top = new QHBoxLayout;
  top->addWidget(comboLabel);
  top->addWidget(combo_);
  top->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(panel);
  layout->addStretch(1);

  // The panel gets its first texts here, through the same path that ShowPlayerInfo uses.
  SetTexts(InitPlayerInfoTexts());
  connect(combo_, &QComboBox::activated, this, [this](int) {
    if (!filling_) emit playerChosen(chosenPlayer());
  });
}

void PlayerInfoView::FillPlayers(const std::vector<RecordListRec>& list, int32_t playerID) {
  filling_ = true;
  combo_->clear();
  // When playerID is not in the list, select stays 0 and the first entry is chosen.
  int select = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    // The player's ID is stored as item data, and chosenPlayer reads it back.
    combo_->addItem(QString::fromStdString(list[i].DispName), list[i].PlayerID);
    if (list[i].PlayerID == playerID) select = static_cast<int>(i);
  }
  if (combo_->count() > 0) combo_->setCurrentIndex(select);
  filling_ = false;
}

int32_t PlayerInfoView::chosenPlayer() const {
  // An empty combo box has current index -1, which gives 0 here.
  return combo_->currentIndex() >= 0 ? combo_->currentData().toInt() : 0;
}

void PlayerInfoView::ShowPlayerInfo(const std::vector<RecordListRec>& list, int32_t index,
                                    const SelectKey& key) {
  SetTexts(GetPlayerInfoTexts(list, index, key));
}

void PlayerInfoView::SetTexts(const PlayerInfoTexts& texts) {
  TextRows rows = PlayerInfoRows(texts);
  int comboRow = 0;
  // Rows are handled in order. A row with exactly two cells is a name and a value, and a name that
  // has no label is ignored. Any other row fills the next table row, up to ten cells, and rows
  // after the second are dropped.
  for (const auto& row : rows) {
    if (row.size() == 2) {
      auto found = labels_.find(ControlName(row[0]));
      if (found != labels_.end()) found->second->setText(QString::fromStdString(row[1]));
    } else if (comboRow < 2) {
      for (int c = 0; c < 10 && c < static_cast<int>(row.size()); ++c) {
        comboCount_->item(comboRow, c)->setText(QString::fromStdString(row[c]));
      }
      ++comboRow;
    }
  }
  comboCount_->resizeColumnsToContents();
}

}  // namespace kobuto

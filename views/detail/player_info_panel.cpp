/*
 * Lays out the player information group: captioned values taken from record-list items, in columns
 * of nine, with a two-row grid of combo counts below them. SetTexts is the one path for both the
 * start-up texts and a player's texts. It sends each two-cell row to the value label of that name
 * and every other row to the combo grid. Labels are found by control name, so the names in
 * kPanelLabels must match what ControlName makes of the core's row names.
 */
#include "views/detail/player_info_panel.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include "stats/player_detail_texts.h"
#include "stats/record_list_items.h"
#include "views/detail/text_grid.h"

namespace kobuto {
namespace {

// The panel's labels in display order with the record list item each shows;
// the item's caption names the value.
struct PanelLabel {
  const char* name;
  int32_t item;
};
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
// The 25 labels fill columns of 9, 9 and 7.
constexpr int kPerColumn = 9;
constexpr int kComboColumns = 10;

// "lblRankCount(0)" as the core names it is the control "lblRankCount_0".
std::string ControlName(std::string name) {
  auto open = name.find('(');
  if (open == std::string::npos) return name;
  // Example: "lblRankCount(0)" has open = 12, so it becomes "lblRankCount" + "_" + the 1 character
  // after the parenthesis, "0"; the name must end in ')'.
  return name.substr(0, open) + "_" + name.substr(open + 1, name.size() - open - 2);
}

}  // namespace

PlayerInfoPanel::PlayerInfoPanel(QWidget* parent) : QGroupBox(QStringLiteral("プレイヤ情報"), parent) {
  setObjectName("fraPlayerInfo");
  auto* grid = new QGridLayout(this);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(2);
  // Sized for "00,000,000", so values up to eight digits with separators do not shift the columns.
  const int valueWidth = fontMetrics().horizontalAdvance(QStringLiteral("00,000,000"));
  const int gap = fontMetrics().horizontalAdvance(QStringLiteral("00"));
  int index = 0;
  for (const PanelLabel& def : kPanelLabels) {
    RecordListItemInfo info;
    GetRecordListItemInfo(def.item, info);
    // Two-line captions stay on two lines, as in the record list's header.
    auto* caption = new QLabel(MultilineText(info.Caption), this);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* value = new QLabel(this);
    value->setObjectName(def.name);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setMinimumWidth(valueWidth);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    labels_[def.name] = value;
    const int row = index % kPerColumn;
    // Each caption/value pair takes three grid columns: the third keeps a gap
    // between a value and the next pair's caption.
    const int col = (index / kPerColumn) * 3;
    grid->addWidget(caption, row, col);
    grid->addWidget(value, row, col + 1);
    grid->setColumnMinimumWidth(col + 2, gap);
    ++index;
  }

  comboCount_ = MakeTextGrid(this, "grdComboCount");
  comboCount_->horizontalHeader()->hide();
  comboCount_->setRowCount(2);
  comboCount_->setColumnCount(kComboColumns);
  comboCount_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  comboCount_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Row 9 is just below the last label row; spanning nine grid columns covers all three groups of
  // pairs.
  grid->addWidget(comboCount_, kPerColumn, 0, 1, 9);
  // The values spread over the panel's height and width, row by row.
  for (int row = 0; row < kPerColumn; ++row) grid->setRowStretch(row, 1);
  // Only the value columns 1, 4 and 7 stretch.
  for (int group = 0; group < 3; ++group) grid->setColumnStretch(group * 3 + 1, 1);

  SetTexts(InitPlayerInfoTexts());
}

void PlayerInfoPanel::ShowPlayerInfo(const std::vector<RecordListRec>& list, int32_t index,
                                     const SelectKey& key) {
  SetTexts(GetPlayerInfoTexts(list, index, key));
}

void PlayerInfoPanel::SetTexts(const PlayerInfoTexts& texts) {
  TextRows rows = PlayerInfoRows(texts);
  TextRows comboRows;
  for (const auto& row : rows) {
    if (row.size() == 2) {
      // A two-cell row whose name matches no label is dropped.
      auto found = labels_.find(ControlName(row[0]));
      if (found != labels_.end()) found->second->setText(QString::fromStdString(row[1]));
    } else {
      comboRows.push_back(row);
    }
  }
  SetTextGridRows(comboCount_, comboRows, 1, 1);
  FitTextGridColumns(comboCount_);
  comboCount_->setMinimumWidth(TextGridFullWidth(comboCount_));
  // Exactly the height of both rows; together with the scroll bars turned off, the grid never
  // scrolls.
  comboCount_->setFixedHeight(TextGridFullHeight(comboCount_));
  SpreadTextGrid(comboCount_, false);
}

}  // namespace kobuto

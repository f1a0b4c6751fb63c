// The score graph page of the detail tab: the graph pctScoreGraph and, beside
// it, the detail of the game under the mouse (ShowScoreGraphDetaile).
#pragma once

#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "stats/loaded_data.h"
#include "stats/select_key.h"

class QLabel;

namespace kobuto {

class ScoreGraphWidget;

class ScoreGraphPanel : public QWidget {
  Q_OBJECT
 public:
  explicit ScoreGraphPanel(QWidget* parent = nullptr);

  // ShowScoreGraph: the series of playerID over the games of key (dates set);
  // the picture is headed by the player's name and periodText. Player 0 clears
  // the graph. 0 or the error number.
  int32_t ShowScoreGraph(const LoadedData& data, const SelectKey& key, int32_t playerID,
                         const std::string& playerName, const std::string& periodText);

  ScoreGraphWidget* graph() const { return graph_; }
  // The detail's value labels, top to bottom.
  const std::vector<QLabel*>& detailLabels() const { return values_; }

 private:
  void ShowScoreGraphDetaile(int32_t index);

  ScoreGraphWidget* graph_ = nullptr;
  std::vector<QLabel*> values_;
};

}  // namespace kobuto

/*
 * Builds and fills the single-game tab. The tab holds a header group with the step buttons, four
 * seat panels, and a splitter with the hand history grid next to the score graph and its detail
 * labels. ShowDetail keeps the data and detail pointers and redraws all three parts. The option
 * pair later redraws only the history from those kept pointers, so what they point to must outlive
 * their display. Page Up and Page Down, pressed on the tab or on the history grid, go through
 * Step, which emits stepRequested only when the matching button is enabled. The history's row
 * heights are fitted again after each fill and each resize of the grid's viewport.
 */
#include "views/game/game_detail_view.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "stats/game_detail_text.h"
#include "views/game/kyoku_graph_widget.h"

namespace kobuto {
namespace {

// The foreground of negative seat values in the history grid.
const QColor kRed(255, 0, 0);
const QColor kDarkRed(192, 0, 0);

QLabel* NamedLabel(QWidget* parent, const QString& name, const QString& text = QString()) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

// QString::fromStdString reads the bytes as UTF-8.
QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

GameDetailView::GameDetailView(QWidget* parent) : QWidget(parent) {
  setObjectName("tabGameDetail");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildHeader());

  auto* seatsRow = new QHBoxLayout;
  // Each seat panel gets the same stretch, so the four share the width equally.
  for (int seat = 0; seat < 4; ++seat) seatsRow->addWidget(BuildSeatPanel(seat), 1);
  layout->addLayout(seatsRow);

  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->setObjectName("splGameDetail");
  auto* historyBox = new QWidget(splitter);
  auto* historyLayout = new QVBoxLayout(historyBox);
  historyLayout->setContentsMargins(0, 0, 0, 0);
  auto* options = new QHBoxLayout;
  const char* optionTexts[2] = {"累計点数を表示", "加算・減算点数を表示"};
  for (int i = 0; i < 2; ++i) {
    optDetail_[i] = new QRadioButton(QString::fromUtf8(optionTexts[i]), historyBox);
    optDetail_[i]->setObjectName(QStringLiteral("optDetail_%1").arg(i));
    options->addWidget(optDetail_[i]);
    // toggled fires for the button turned off and for the button turned on; acting only on `on`
    // redraws once per switch. The data_ check skips the redraw before ShowDetail has stored any
    // data.
    connect(optDetail_[i], &QRadioButton::toggled, this, [this](bool on) {
      if (on && data_) ShowAgariHistory(*data_, detail_);
    });
  }
  // This runs while data_ is still null, so its toggled signal redraws nothing.
  optDetail_[0]->setChecked(true);
  options->addStretch(1);
  historyLayout->addLayout(options);
  grdAgariHistory_ = new QTableWidget(historyBox);
  grdAgariHistory_->setObjectName("grdAgariHistory");
  grdAgariHistory_->verticalHeader()->hide();
  grdAgariHistory_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdAgariHistory_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdAgariHistory_->setSelectionMode(QAbstractItemView::SingleSelection);
  grdAgariHistory_->setWordWrap(true);
  grdAgariHistory_->horizontalHeader()->setStretchLastSection(true);
  // One line plus 6 pixels, the same sum FitHistoryRows gives for a one-line row.
  grdAgariHistory_->verticalHeader()->setDefaultSectionSize(fontMetrics().lineSpacing() + 6);
  historyLayout->addWidget(grdAgariHistory_, 1);

  auto* graphBox = new QWidget(splitter);
  auto* graphLayout = new QVBoxLayout(graphBox);
  graphLayout->setContentsMargins(0, 0, 0, 0);
  graph_ = new KyokuGraphWidget(graphBox);
  graphLayout->addWidget(graph_, 1);
  // The hand under the mouse, below the graph: the hand, then the seats two
  // by two in their lines' colours, each on one line so that no name breaks.
  auto* detailFrame = new QFrame(graphBox);
  detailFrame->setObjectName("fraKyokuGraphDetail");
  detailFrame->setFrameShape(QFrame::StyledPanel);
  auto* detailGrid = new QGridLayout(detailFrame);
  detailGrid->setContentsMargins(4, 3, 4, 3);
  detailGrid->setVerticalSpacing(1);
  lblKyokuGraphDetail_ = NamedLabel(detailFrame, QStringLiteral("lblKyokuGraphDetail"));
  detailGrid->addWidget(lblKyokuGraphDetail_, 0, 0, 1, 2);
  for (int seat = 0; seat < 4; ++seat) {
    QLabel* label = NamedLabel(detailFrame, QStringLiteral("lblKyokuGraphSeat_%1").arg(seat));
    // Each seat's label takes the colour of that seat's graph line.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(KyokuGraphWidget::SeatColour(seat).name()));
    lblKyokuGraphSeat_[seat] = label;
    // Seats 0 and 1 go on grid row 1 and seats 2 and 3 on row 2; for example, seat 3 goes to row
    // 2, column 1.
    detailGrid->addWidget(label, 1 + seat / 2, seat % 2);
  }
  detailGrid->setColumnStretch(0, 1);
  detailGrid->setColumnStretch(1, 1);
  graphLayout->addWidget(detailFrame);
  // The graph sends the lines for the hand under the mouse, and ShowGraphDetail spreads them over
  // the labels.
  connect(graph_, &KyokuGraphWidget::detailChanged, this, &GameDetailView::ShowGraphDetail);
  splitter->addWidget(historyBox);
  splitter->addWidget(graphBox);
  // The history gets the larger share: its yaku lists are the longest texts.
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 2);
  // The starting sizes have the same 3:2 ratio as the stretch factors.
  splitter->setSizes({600, 400});
  layout->addWidget(splitter, 1);

  // The grid would scroll by a page; on this tab the keys step instead.
  grdAgariHistory_->installEventFilter(this);
  // A new width of the yaku column wraps its texts anew.
  grdAgariHistory_->viewport()->installEventFilter(this);

  // The empty data is static, so the pointer that ShowDetail keeps in data_ stays valid after the
  // constructor returns.
  static const LoadedData kNoData;
  ShowDetail(kNoData, nullptr);
}

QWidget* GameDetailView::BuildHeader() {
  auto* frame = new QGroupBox(QStringLiteral("対局情報"), this);
  frame->setObjectName("fraGameInfo");
  auto* row = new QHBoxLayout(frame);
  // Adds a caption label, a bold value label with the given object name, an optional unit label
  // and a 14-pixel gap, and returns the value label for later setText calls.
  auto pair = [&](const char* caption, const char* name, const char* unit = nullptr) {
    row->addWidget(new QLabel(QString::fromUtf8(caption), frame));
    QLabel* value = NamedLabel(frame, QString::fromLatin1(name));
    QFont bold = value->font();
    bold.setBold(true);
    value->setFont(bold);
    row->addWidget(value);
    if (unit) row->addWidget(new QLabel(QString::fromUtf8(unit), frame));
    row->addSpacing(14);
    return value;
  };
  lblGameDate_ = pair("対局日", "lblGameDate");
  lblGameFromTo_ = pair("時刻", "lblGameFromTo");
  lblGameTime_ = pair("対局時間", "lblGameTime", "分");
  lblGameTotalKyoku_ = pair("局数", "lblGameTotalKyoku", "局");
  lblGameTakuType_ = pair("卓種別", "lblGameTakuType");
  lblGameTakuName_ = pair("卓名称", "lblGameTakuName");
  lblGameTakuNo_ = pair("卓№", "lblGameTakuNo");
  row->addStretch(1);
  btnPreGame_ = new QPushButton(QStringLiteral("前の対局"), frame);
  btnPreGame_->setObjectName("btnPreGame");
  btnPreGame_->setToolTip(QStringLiteral("Page Up"));
  btnNextGame_ = new QPushButton(QStringLiteral("次の対局"), frame);
  btnNextGame_->setObjectName("btnNextGame");
  btnNextGame_->setToolTip(QStringLiteral("Page Down"));
  row->addWidget(btnPreGame_);
  row->addWidget(btnNextGame_);
  connect(btnPreGame_, &QPushButton::clicked, this, [this] { Step(-1); });
  connect(btnNextGame_, &QPushButton::clicked, this, [this] { Step(1); });
  // Both buttons stay disabled, and Page Up and Page Down do nothing, until the owner calls
  // SetStepButtons.
  SetStepButtons(false, false);
  return frame;
}

QWidget* GameDetailView::BuildSeatPanel(int seat) {
  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("fraGamePlayer_%1").arg(seat));
  // The seat's colour in the graph, as a bar on the panel's left edge.
  const QColor colour = KyokuGraphWidget::SeatColour(seat);
  // The selector names this frame, so the border and the coloured left bar apply to this frame
  // only.
  frame->setStyleSheet(QStringLiteral("QGroupBox#fraGamePlayer_%1 { border: 1px solid palette(mid);"
                                      " border-left: 5px solid %2; margin-top: 2px; }")
                           .arg(seat)
                           .arg(colour.name()));
  auto* grid = new QGridLayout(frame);
  grid->setContentsMargins(10, 6, 8, 6);
  grid->setVerticalSpacing(2);
  // Object names take the seat number, for example lblGameScore_2 for seat 2.
  auto name = [seat, frame](const char* base, const char* text = "") {
    return NamedLabel(frame, QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(seat),
                      QString::fromUtf8(text));
  };
  SeatLabels& s = seats_[seat];
  s.name = name("lblGamePlayerName");
  QFont bold = s.name->font();
  bold.setBold(true);
  s.name->setFont(bold);
  s.rate = name("lblGamePlayerR");
  s.score = name("lblGameScore");
  QFont big = bold;
  // The score is bold and 1.5 times the label font's size.
  big.setPointSizeF(bold.pointSizeF() * 1.5);
  s.score->setFont(big);
  s.score->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  s.combo = name("lblGameCombo");
  s.comboUnit = name("lblGameComboUnit", "連荘");
  s.yakitori = name("lblGameYakitori", "焼鳥");
  s.hako = name("lblGameHako", "ハコ");
  // The yakitori and hako marks are white on dark red; ShowGameDetail shows each one only when its
  // flag is set.
  for (QLabel* mark : {s.yakitori, s.hako}) {
    mark->setStyleSheet(QStringLiteral("color: white; background: rgb(192,0,0); padding: 0 3px;"));
  }
  s.agariRate = name("lblGameAgariRate");
  s.huriRate = name("lblGameHuriRate");
  s.average = name("lblGameAverage");
  for (QLabel* value : {s.agariRate, s.huriRate, s.average}) {
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }

  auto* top = new QHBoxLayout;
  top->addWidget(s.name, 1);
  top->addWidget(s.rate);
  // Row 0 holds the name and rate over all three columns, and row 1 holds the marks over columns
  // 0–1 with the score in column 2. Rows 2 to 4 each hold a caption, a value and a unit.
  grid->addLayout(top, 0, 0, 1, 3);
  auto* marks = new QHBoxLayout;
  marks->addWidget(s.combo);
  marks->addWidget(s.comboUnit);
  marks->addWidget(s.yakitori);
  marks->addWidget(s.hako);
  marks->addStretch(1);
  grid->addLayout(marks, 1, 0, 1, 2);
  grid->addWidget(s.score, 1, 2);
  const char* captions[3] = {"和了率", "放銃率", "平均和了点"};
  QLabel* values[3] = {s.agariRate, s.huriRate, s.average};
  const char* units[3] = {"%", "%", "点"};
  for (int i = 0; i < 3; ++i) {
    grid->addWidget(new QLabel(QString::fromUtf8(captions[i]), frame), 2 + i, 0);
    grid->addWidget(values[i], 2 + i, 1);
    grid->addWidget(new QLabel(QString::fromUtf8(units[i]), frame), 2 + i, 2);
  }
  grid->setColumnStretch(1, 1);
  return frame;
}

void GameDetailView::ShowDetail(const LoadedData& data, const GameDetail* detail) {
  // The pointers are kept so that the option pair can redraw the history without a new call.
  data_ = &data;
  detail_ = detail;
  ShowGameDetail(data, detail);
  ShowAgariHistory(data, detail);
  graph_->ShowKyokuGraph(data, detail);
}

void GameDetailView::ShowGraphDetail(const QStringList& lines) {
  // The hand and its state, then one line per seat that has a line.
  lblKyokuGraphDetail_->setText(lines.mid(0, 2).join(QLatin1Char(' ')));
  const std::array<bool, 4>& shown = graph_->graphData().Seats;
  int line = 2;
  for (int seat = 0; seat < 4; ++seat) {
    // Lines from index 2 on go only to seats that the graph shows, in seat order. For example,
    // with seats 0 and 2 shown and four lines, seat 0 gets lines[2], seat 2 gets lines[3], and
    // seats 1 and 3 are cleared.
    const bool has = shown[seat] && line < lines.size();
    lblKyokuGraphSeat_[seat]->setText(has ? lines[line++] : QString());
  }
}

bool GameDetailView::PageKey(QKeyEvent* event) {
  // Any modifier, for example Ctrl+Page Up, passes the key on unhandled.
  if (event->modifiers() != Qt::NoModifier) return false;
  if (event->key() == Qt::Key_PageUp) {
    Step(-1);
  } else if (event->key() == Qt::Key_PageDown) {
    Step(1);
  } else {
    return false;
  }
  return true;
}

void GameDetailView::keyPressEvent(QKeyEvent* event) {
  // Keys other than a plain Page Up or Page Down get the usual QWidget handling.
  if (!PageKey(event)) QWidget::keyPressEvent(event);
}

// The filter watches the history grid for key presses, so a page key steps to another game before
// the grid can scroll by a page, and watches the grid's viewport for resizes.
bool GameDetailView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grdAgariHistory_ && event->type() == QEvent::KeyPress &&
      PageKey(static_cast<QKeyEvent*>(event))) {
    // A consumed page key never reaches the grid.
    return true;
  }
  // Each resize queues one refit of the rows; the resize event itself still passes on.
  if (watched == grdAgariHistory_->viewport() && event->type() == QEvent::Resize) {
    // After the header has given the yaku column its new width.
    QTimer::singleShot(0, this, [this] { FitHistoryRows(); });
  }
  return QWidget::eventFilter(watched, event);
}

void GameDetailView::SetStepButtons(bool previous, bool next) {
  btnPreGame_->setEnabled(previous);
  btnNextGame_->setEnabled(next);
}

void GameDetailView::Step(int32_t step) {
  QPushButton* button = step < 0 ? btnPreGame_ : btnNextGame_;
  // A disabled button means there is no game that way, and key presses follow that rule too.
  if (button->isEnabled()) emit stepRequested(step);
}

void GameDetailView::ShowGameDetail(const LoadedData& data, const GameDetail* detail) {
  GameHeaderText header = GetGameHeaderText(data, detail);
  lblGameDate_->setText(Q(header.Date));
  lblGameFromTo_->setText(Q(header.FromTo));
  lblGameTime_->setText(Q(header.Time));
  lblGameTotalKyoku_->setText(Q(header.TotalKyoku));
  lblGameTakuType_->setText(Q(header.TakuType));
  lblGameTakuName_->setText(Q(header.TakuName));
  lblGameTakuNo_->setText(Q(header.TakuNo));
  const std::array<SeatPanelText, 4> panels = GetSeatPanelTexts(data, detail);
  for (int seat = 0; seat < 4; ++seat) {
    const SeatPanelText& p = panels[seat];
    SeatLabels& s = seats_[seat];
    s.name->setText(Q(p.Name));
    s.rate->setText(Q(p.Rate));
    s.score->setText(Q(p.Score));
    // The colour is set on every call, so red from an earlier negative score does not stay.
    s.score->setStyleSheet(p.ScoreNegative ? QStringLiteral("color: rgb(192,0,0);")
                                           : QStringLiteral("color: black;"));
    s.combo->setText(Q(p.Combo));
    s.combo->setVisible(p.ComboVisible);
    s.comboUnit->setVisible(p.ComboVisible);
    s.yakitori->setVisible(p.Yakitori);
    s.hako->setVisible(p.Hako);
    s.agariRate->setText(Q(p.AgariRate));
    s.huriRate->setText(Q(p.HuriRate));
    s.average->setText(Q(p.Average));
  }
}

// The two radio buttons share a parent, so checking one unchecks the other, and its toggled signal
// redraws the history. If that button is already checked, nothing is redrawn.
void GameDetailView::SetAddPoints(bool addPoints) { optDetail_[addPoints ? 1 : 0]->setChecked(true); }

bool GameDetailView::addPoints() const { return optDetail_[1]->isChecked(); }

void GameDetailView::ShowAgariHistory(const LoadedData& data, const GameDetail* detail) {
  QTableWidget* grid = grdAgariHistory_;
  // Painting stays off while the grid is rebuilt and comes back on at the end.
  grid->setUpdatesEnabled(false);
  // Without a detail, the captions come from an empty GameDetail and the row list stays empty, so
  // the grid shows only its header.
  GameDetail empty;
  const GameDetail& shown = detail ? *detail : empty;
  const std::vector<std::string> captions = GetAgariHistoryCaptions(data, shown);
  std::vector<AgariHistoryRow> rows;
  if (detail) rows = GetAgariHistoryRows(data, *detail, addPoints());
  // clear removes the items and header items; spans are removed separately below.
  grid->clear();
  grid->setColumnCount(static_cast<int>(captions.size()));
  grid->setRowCount(static_cast<int>(rows.size()));
  for (int c = 0; c < static_cast<int>(captions.size()); ++c) {
    auto* header = new QTableWidgetItem(Q(captions[c]));
    // Columns 3 to 6 hold seats 0 to 3, so their captions take the graph's seat colours. The
    // widths below read captions 3 to 8, so at least nine captions are needed.
    if (c >= 3 && c < 7) header->setForeground(KyokuGraphWidget::SeatColour(c - 3));
    grid->setHorizontalHeaderItem(c, header);
  }
  const QFontMetrics metrics = grid->fontMetrics();
  historyLines_.clear();
  grid->clearSpans();
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const AgariHistoryRow& row = rows[r];
    auto put = [&](int column, const std::string& text, Qt::Alignment align) {
      auto* item = new QTableWidgetItem(Q(text));
      item->setTextAlignment(align | Qt::AlignVCenter);
      grid->setItem(r, column, item);
      return item;
    };
    put(0, row.Ba, Qt::AlignHCenter);
    put(1, row.Kyoku, Qt::AlignHCenter);
    put(2, row.Honba, Qt::AlignHCenter);
    for (int seat = 0; seat < 4; ++seat) {
      QTableWidgetItem* item = put(3 + seat, row.Seat[seat], Qt::AlignRight);
      if (row.SeatNegative[seat]) item->setForeground(kRed);
    }
    put(7, row.State, Qt::AlignLeft);
    put(8, row.YakuList, Qt::AlignLeft);
    // historyLines_ runs in step with the grid rows, one entry per row.
    historyLines_.push_back(row.Lines);
  }
  // The opening row's one text over 場, 局 and 本.
  if (!rows.empty() && rows[0].Ba == rows[0].Kyoku && rows[0].Ba == rows[0].Honba) {
    grid->setSpan(0, 0, 1, 3);
    // The joined cell is centred across the three columns.
    grid->item(0, 0)->setTextAlignment(Qt::AlignCenter);
  }
  const int digit = metrics.horizontalAdvance(QLatin1Char('0'));
  const int wide = metrics.horizontalAdvance(QStringLiteral("国"));
  // Two wide characters plus 6 pixels; for example, a 12-pixel wide character gives 30 pixels.
  for (int c = 0; c < 3; ++c) grid->setColumnWidth(c, wide * 2 + 6);
  for (int c = 3; c < 7; ++c) {
    // Seven digits or the caption, whichever is wider, plus 12 pixels; for example, 7-pixel digits
    // and a 60-pixel caption give 72.
    grid->setColumnWidth(c, std::max(digit * 7, metrics.horizontalAdvance(Q(captions[c]))) + 12);
  }
  grid->setColumnWidth(7, wide * 6 + 12);
  // The yaku lists take the rest of the width and wrap in it.
  grid->setColumnWidth(8, metrics.horizontalAdvance(Q(captions[8])) + 12);
  // The rows can only be fitted here, after every column width is set.
  FitHistoryRows();
  grid->setUpdatesEnabled(true);
}

void GameDetailView::FitHistoryRows() {
  QTableWidget* grid = grdAgariHistory_;
  const QFontMetrics metrics = grid->fontMetrics();
  // The cell's own margins, as the item delegate leaves them.
  const int textWidth = std::max(1, grid->columnWidth(8) - 8);
  // The loop stops at the shorter of the grid rows and historyLines_, so a call before any fill
  // does nothing.
  for (int r = 0; r < grid->rowCount() && r < static_cast<int>(historyLines_.size()); ++r) {
    const QTableWidgetItem* yaku = grid->item(r, 8);
    // The bounding box is 1 << 20 pixels tall, so the text's height is never cut; dividing it by
    // the line spacing gives the wrapped line count. For example, a height of 45 with a spacing of
    // 15 gives 3. A missing item counts as one line.
    const int wrapped = yaku ? metrics.boundingRect(QRect(0, 0, textWidth, 1 << 20), Qt::TextWordWrap, yaku->text())
                                       .height() / metrics.lineSpacing()
                             : 1;
    // For example, historyLines_ of 2, 3 wrapped lines and a line spacing of 15 give a row height
    // of 3 × 15 + 6 = 51.
    const int lines = std::max(historyLines_[r], wrapped);
    grid->setRowHeight(r, metrics.lineSpacing() * lines + 6);
  }
}

}  // namespace kobuto

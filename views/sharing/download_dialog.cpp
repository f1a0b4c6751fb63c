/*
 * Lists the server's log files in a four-column grid with one highlighted row and downloads the
 * highlighted one. Prepare resets the dialog and either starts a reload at once, when
 * autoDownLoad_ is set, or waits for the button. StartReload disables the window and sets a wait
 * cursor; a single-shot timer then fetches the list through ShowDownloadGrid and restores both.
 * All steps share data_: it is filled by ShowDownloadGrid or FillDownloadGrid and re-sorted by
 * ClickDownloadHeading, and DrawGrid copies it into cells. highlighted_ indexes its rows for
 * SelectGridRow and OnDownload. ShowDialog reports whether a download succeeded and keeps the
 * auto-load choice for the next run.
 */
#include "views/sharing/download_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "views/sharing/password_dialog.h"
#include "views/sharing/transfer_progress_dialog.h"
#include "views/user_name_dialog.h"

namespace kobuto {
namespace {

// Grid widths are given in twips; 15 twips make a pixel at 96 dpi.
int Pixels(int twips) { return twips / 15; }

// Grid selection is off, so the highlight exists only as this background colour against the plain
// row colour.
const QColor kRowColor(0xFF, 0xFF, 0xFF);
const QColor kHighlightColor(0xA0, 0xA0, 0xFF);  // &HFFA0A0, blue in the high byte
const QColor kBackground(0xE0, 0xFF, 0xE0);

}  // namespace

DownloadDialog::DownloadDialog(const LogServerSettings& server, const std::string& folder, QWidget* parent)
    : QDialog(parent), server_(server), folder_(folder) {
  setObjectName("frmDownload");
  setModal(true);
  grdTable_ = new QTableWidget(this);
  grdTable_->setObjectName("grdTable");
  // The four columns are fixed; the loops below read the first four entries of DownloadColumns.
  grdTable_->setColumnCount(4);
  grdTable_->verticalHeader()->hide();
  grdTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdTable_->setSelectionMode(QAbstractItemView::NoSelection);
  grdTable_->setFocusPolicy(Qt::StrongFocus);
  grdTable_->horizontalHeader()->setSectionsClickable(true);
  grdTable_->horizontalHeader()->setHighlightSections(false);
  QStringList headings;
  const auto& columns = DownloadColumns();
  for (int c = 0; c < 4; ++c) {
    headings << QString::fromUtf8(columns[c].heading);
    // Wide enough for the heading in this font too.
    const int heading = grdTable_->fontMetrics().horizontalAdvance(headings.back()) + 24;
    // Example: 1500 twips give 100 + 20 = 120 pixels, but a heading that measures 130 pixels
    // raises the column to 154.
    grdTable_->setColumnWidth(c, std::max(Pixels(columns[c].widthTwips) + 20, heading));
  }
  grdTable_->setHorizontalHeaderLabels(headings);
  grdTable_->horizontalHeader()->setStretchLastSection(true);
  grdTable_->setStyleSheet(QStringLiteral("QTableWidget { background-color: #E0FFE0; }"));

  cmdFind_[0] = new QPushButton(QStringLiteral("検索"), this);
  cmdFind_[1] = new QPushButton(QStringLiteral("同条件で検索"), this);
  cmdReload_ = new QPushButton(QStringLiteral("一覧を取得"), this);
  cmdDownload_ = new QPushButton(QStringLiteral("ダウンロード"), this);
  auto* cmdExit = new QPushButton(QStringLiteral("閉じる"), this);
  chkAuto_ = new QCheckBox(QStringLiteral("自動一覧読込"), this);
  cmdFind_[0]->setObjectName("cmdFind_0");
  cmdFind_[1]->setObjectName("cmdFind_1");
  cmdReload_->setObjectName("cmdReload");
  cmdDownload_->setObjectName("cmdDownload");
  cmdExit->setObjectName("cmdExit");
  chkAuto_->setObjectName("chkAuto");
  tmrReload_ = new QTimer(this);
  tmrReload_->setObjectName("tmrReload");
  tmrReload_->setInterval(100);
  // The timer fires once per StartReload and holds the fetch back until after the event loop has
  // run.
  tmrReload_->setSingleShot(true);

  auto* side = new QVBoxLayout;
  side->addWidget(cmdReload_);
  side->addWidget(chkAuto_);
  side->addSpacing(12);
  side->addWidget(cmdFind_[0]);
  side->addWidget(cmdFind_[1]);
  side->addStretch(1);
  side->addWidget(cmdDownload_);
  side->addWidget(cmdExit);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(grdTable_, 1);
  layout->addLayout(side);
  int width = 0;
  for (int c = 0; c < 4; ++c) width += grdTable_->columnWidth(c);
  // The dialog is as wide as the four columns plus 190 pixels for the button column.
  resize(width + 190, 480);

  // Undoes StartReload: restoreOverrideCursor pairs with its setOverrideCursor, and the window is
  // enabled again.
  connect(tmrReload_, &QTimer::timeout, this, [this] {
    ShowGrid();
    QApplication::restoreOverrideCursor();
    setWindowTitle(QString::fromUtf8(kDownloadCaption));
    setEnabled(true);
  });
  connect(cmdReload_, &QPushButton::clicked, this, [this] { StartReload(); });
  connect(cmdDownload_, &QPushButton::clicked, this, [this] { OnDownload(); });
  connect(cmdFind_[0], &QPushButton::clicked, this, [this] { OnFind(false); });
  connect(cmdFind_[1], &QPushButton::clicked, this, [this] { OnFind(true); });
  connect(cmdExit, &QPushButton::clicked, this, [this] { reject(); });
  // A heading click re-sorts data_, rebuilds every cell, and moves the highlight to the first row.
  connect(grdTable_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    ClickDownloadHeading(data_, column);
    DrawGrid();
    SelectGridRow(0);
  });
  // The row test keeps SelectGridRow's own setCurrentCell from calling it again, and the
  // visibility test ignores row changes while the grid is filled before showing.
  connect(grdTable_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    if (isVisible() && row >= 0 && row != highlighted_) SelectGridRow(row);
  });
  // Only rows with content start a download; rows reporting empty are ignored.
  connect(grdTable_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    if (row >= 0 && row < static_cast<int>(data_.rows.size()) && !data_.rows[row].empty()) OnDownload();
  });
  // Both asks are public callables set here to modal dialogs, so they can be replaced before use.
  // Each returns false on cancel and leaves its argument unchanged.
  askPassword = [this](std::string& password) {
    PasswordDialog dialog(this);
    dialog.setPassword(std::string());
    if (!dialog.ShowDialog()) return false;
    password = dialog.password();
    return true;
  };
  askSearchText = [this](std::string& text) {
    UserNameDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("検索"));
    dialog.SetUserName(QString::fromStdString(text));
    if (!dialog.ShowDialog()) return false;
    text = dialog.UserName().toStdString();
    return true;
  };
}

void DownloadDialog::Prepare() {
  // Download and Find stay disabled until ShowRows has shown a list; Find again is enabled only
  // after a search that can be repeated.
  downloaded_ = false;
  cmdDownload_->setEnabled(false);
  cmdFind_[0]->setEnabled(false);
  cmdFind_[1]->setEnabled(false);
  InitDownloadGrid(data_);
  highlighted_ = -1;
  DrawGrid();
  setWindowTitle(QString::fromUtf8(kDownloadCaption));
  // autoDownLoad_ holds the checkbox state saved by the previous ShowDialog.
  if (autoDownLoad_) {
    chkAuto_->setChecked(true);
    StartReload();
  } else {
    chkAuto_->setChecked(false);
    setEnabled(true);
  }
}

bool DownloadDialog::ShowDialog() {
  Prepare();
  exec();
  // If the dialog is closed while a reload is pending, stopping the timer prevents a fetch after
  // closing, and the cursor set by StartReload is restored.
  if (tmrReload_->isActive()) {
    tmrReload_->stop();
    QApplication::restoreOverrideCursor();
  }
  autoDownLoad_ = chkAuto_->isChecked();
  return downloaded_;
}

void DownloadDialog::StartReload() {
  // The window repaints with its caption before the slow server call.
  setEnabled(false);
  setWindowTitle(QString::fromUtf8(kDownloadLoadingCaption));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  tmrReload_->start();
}

void DownloadDialog::ShowGrid() {
  ShowDownloadGrid(server_, folder_, data_);
  ShowRows();
}

void DownloadDialog::ShowList(const std::vector<FtpFileInfoRec>& list,
                              const std::vector<DownloadLogRec>& records) {
  FillDownloadGrid(list, records, data_);
  ShowRows();
}

void DownloadDialog::ShowRows() {
  // The rows have been replaced, so the old index may be out of range or point at a different log.
  highlighted_ = -1;
  DrawGrid();
  SelectGridRow(0);
  cmdDownload_->setEnabled(true);
  cmdFind_[0]->setEnabled(true);
}

void DownloadDialog::DrawGrid() {
  // Updates are off while every cell is rebuilt, so the grid repaints once instead of once per
  // cell.
  grdTable_->setUpdatesEnabled(false);
  grdTable_->setRowCount(static_cast<int>(data_.rows.size()));
  const auto& columns = DownloadColumns();
  for (int r = 0; r < static_cast<int>(data_.rows.size()); ++r) {
    for (int c = 0; c < 4; ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(data_.rows[r].cells[c]));
      const int align = columns[c].align;
      // An align value of 1 centres the text, 2 right-aligns it, and any other value left-aligns
      // it.
      item->setTextAlignment(Qt::AlignVCenter |
                             (align == 1 ? Qt::AlignHCenter : align == 2 ? Qt::AlignRight : Qt::AlignLeft));
      item->setBackground(kRowColor);
      grdTable_->setItem(r, c, item);
    }
    grdTable_->setRowHeight(r, grdTable_->fontMetrics().height() + 8);
  }
  grdTable_->setUpdatesEnabled(true);
}

void DownloadDialog::SelectGridRow(int row) {
  if (data_.rows.empty()) return;
  row = ClampDownloadRow(data_, row);
  grdTable_->setUpdatesEnabled(false);
  // The previous highlight is cleared only when its index is still a row of the grid.
  if (highlighted_ >= 0 && highlighted_ < grdTable_->rowCount()) {
    for (int c = 0; c < 4; ++c) grdTable_->item(highlighted_, c)->setBackground(kRowColor);
  }
  for (int c = 0; c < 4; ++c) grdTable_->item(row, c)->setBackground(kHighlightColor);
  highlighted_ = row;
  // A missing current column (-1) becomes column 0. The currentCellChanged this emits meets row ==
  // highlighted_ and does nothing.
  if (grdTable_->currentRow() != row) grdTable_->setCurrentCell(row, grdTable_->currentColumn() < 0 ? 0 : grdTable_->currentColumn());
  grdTable_->setUpdatesEnabled(true);
}

void DownloadDialog::OnDownload() {
  TransferProgressDialog progress(this);
  // A result of 0 counts as success: the dialog accepts and ShowDialog returns true. Any other
  // result leaves the dialog open on the same row.
  if (ProcDownload(server_, folder_, data_, highlighted_, askPassword, logPath_, &progress) == 0) {
    downloaded_ = true;
    accept();
  }
}

void DownloadDialog::OnFind(bool again) {
  // search_ keeps the last text, so "again" searches for it without asking.
  std::string text = search_.lastText;
  if (!again) {
    if (!askSearchText || !askSearchText(text)) return;
  }
  int row = FindDownloadRow(data_, text, search_);
  if (row >= 0) {
    SelectGridRow(row);
    grdTable_->scrollToItem(grdTable_->item(row, 0));
  }
  // FindDownloadRow updates search_.canRepeat, which decides whether Find again can be pressed.
  cmdFind_[1]->setEnabled(search_.canRepeat);
}

}  // namespace kobuto

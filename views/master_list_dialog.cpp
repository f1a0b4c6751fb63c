/*
 * Runs the player or yaku master list editor as a dialog around a MasterListEditor: the editor
 * holds the rows, the mode and the button states, and the dialog draws them into grdTable_ and
 * passes clicks and keys back to it. A cell edit goes through the floating line edit txtInput_:
 * ShowInput places it over the cell with the editor's text, and ReturnInput hands the typed text
 * back and writes what the editor returns into the cell. Sorting, scrolling, the order toggle,
 * saving, resizing, Enter and closing all call ReturnInput first, so an open edit is committed
 * before the grid changes. Prepare must run before the dialog is executed; ShowDialog does both
 * and reports the editor's saved flag.
 */
#include "views/master_list_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "database/master_lists.h"

namespace kobuto {
namespace {

// Column widths from the editor are counted in units of the grid's usable width divided by this; a
// usable width of 585 pixels gives 10 pixels per unit, so a column of width 6 gets 60 pixels.
constexpr double kWidthUnits = 58.5;
// Background of the first column, whose item also carries the row's rowData under Qt::UserRole.
const QColor kFixedColumn(224, 224, 224);
// Text colour, with bold, of an order cell the editor marks as assigned.
const QColor kAssignedOrder(0, 0, 255);

// Creates a push button with a UTF-8 caption and an object name, so it can be looked up with
// findChild.
QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  // Enter belongs to the grid and the edit box, never to a button.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// editor_ is built in the initializer list before any widget, so its caption, columns and rows are
// ready for the title and InitGrid.
MasterListDialog::MasterListDialog(int kind, LoadedData& data, const std::string& folder, QWidget* parent)
    : QDialog(parent), editor_(kind, data, folder) {
  setObjectName(kind == kPlayerKind ? QStringLiteral("frmPlayerList") : QStringLiteral("frmYakuList"));
  setWindowTitle(QString::fromStdString(editor_.Caption()));

  grdTable_ = new QTableWidget(this);
  grdTable_->setObjectName(QStringLiteral("grdTable"));
  // Cells are never edited in place; typing goes only through txtInput_, whose text the editor
  // takes back in ReturnInput.
  grdTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdTable_->setSelectionMode(QAbstractItemView::SingleSelection);
  grdTable_->verticalHeader()->hide();
  grdTable_->verticalHeader()->setDefaultSectionSize(grdTable_->fontMetrics().height() + 8);
  grdTable_->horizontalHeader()->setHighlightSections(false);
  // The comment column takes what the given widths leave over.
  grdTable_->horizontalHeader()->setStretchLastSection(true);
  grdTable_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The filter handles the grid's Resize events and its Enter, F2 and Space keys.
  grdTable_->installEventFilter(this);

  // As a child of the viewport, the edit box can use visualItemRect's viewport coordinates
  // directly; it does not follow scrolling, so a scroll commits and hides it (see valueChanged
  // below).
  txtInput_ = new QLineEdit(grdTable_->viewport());
  txtInput_->setObjectName(QStringLiteral("txtInput"));
  txtInput_->hide();
  // The filter turns the box's focus loss into a commit and handles Enter and Escape.
  txtInput_->installEventFilter(this);

  btnSave_ = Button(this, "btnSave", "保存");
  btnExit_ = Button(this, "btnExit", "閉じる");
  btnOrder_ = Button(this, "btnOrder", "優先順位変更");
  btnReset_ = Button(this, "btnReset", "キャンセル");
  lblComment1_ = new QLabel(this);
  lblComment1_->setObjectName(QStringLiteral("lblComment1"));
  lblComment2_ = new QLabel(this);
  lblComment2_->setObjectName(QStringLiteral("lblComment2"));

  // Depending on the editor's mode, a click opens the edit box or sets an order number (see
  // OnCellClicked).
  connect(grdTable_, &QTableWidget::cellClicked, this, &MasterListDialog::OnCellClicked);
  // The open edit is committed before sorting, because editRow_ would name a different row once
  // the rows are reordered.
  connect(grdTable_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    ReturnInput();
    editor_.SortByColumn(column);
    DrawRows();
  });
  connect(grdTable_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { ReturnInput(); });
  connect(btnOrder_, &QPushButton::clicked, this, [this] {
    ReturnInput();
    editor_.ToggleOrderMode();
    ShowGrid();
  });
  // Reset skips ReturnInput; the ShowGrid that follows drops any open edit box through
  // ShowSelectMode and HideInput.
  connect(btnReset_, &QPushButton::clicked, this, [this] {
    editor_.ResetOrder();
    ShowGrid();
  });
  connect(btnSave_, &QPushButton::clicked, this, [this] {
    ReturnInput();
    // Rows are redrawn only when Save reports success; the buttons and comments are refreshed
    // either way.
    if (editor_.Save()) DrawRows();
    ShowSelectMode();
  });
  // Goes through reject() so that the close checks there also apply to this button.
  connect(btnExit_, &QPushButton::clicked, this, [this] { reject(); });

  auto* comments = new QVBoxLayout;
  comments->addWidget(lblComment1_);
  comments->addWidget(lblComment2_);
  auto* bottom = new QHBoxLayout;
  bottom->addLayout(comments, 1);
  bottom->addWidget(btnOrder_);
  bottom->addWidget(btnReset_);
  bottom->addSpacing(16);
  bottom->addWidget(btnSave_);
  bottom->addWidget(btnExit_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grdTable_, 1);
  layout->addLayout(bottom);

  setTabOrder(grdTable_, btnOrder_);
  setTabOrder(btnOrder_, btnReset_);
  setTabOrder(btnReset_, btnSave_);
  setTabOrder(btnSave_, btnExit_);
  // InitGrid runs before resize, so the first widths come from the grid's initial size; the grid's
  // later Resize events recompute them through the event filter.
  InitGrid();
  resize(kind == kPlayerKind ? 760 : 680, 600);
}

void MasterListDialog::InitGrid() {
  const std::vector<MasterColumnInfo>& columns = editor_.Columns();
  grdTable_->setColumnCount(static_cast<int>(columns.size()));
  // kMinRows rows stand until DrawRows sets the count from the editor.
  grdTable_->setRowCount(MasterListEditor::kMinRows);
  QStringList headers;
  for (const MasterColumnInfo& c : columns) headers << QString::fromStdString(c.header);
  grdTable_->setHorizontalHeaderLabels(headers);
  SetColumnWidths();
}

void MasterListDialog::SetColumnWidths() {
  // From the grid's own width: its viewport is not laid out before the first show.
  const int width = grdTable_->width() - 2 * grdTable_->frameWidth() -
                    grdTable_->verticalScrollBar()->sizeHint().width();
  // Fractional widths are truncated per column; whatever is left over goes to the stretched last
  // section.
  const double unit = width / kWidthUnits;
  const std::vector<MasterColumnInfo>& columns = editor_.Columns();
  for (size_t c = 0; c < columns.size(); ++c) {
    grdTable_->setColumnWidth(static_cast<int>(c), static_cast<int>(columns[c].width * unit));
  }
}

void MasterListDialog::Prepare() {
  // Resetting the result lets a dialog closed without saving report Rejected; reject sets Accepted
  // only after a save.
  setResult(QDialog::Rejected);
  editor_.Start();
  HideInput();
  ShowGrid();
  // The cursor starts on the name column of the first row.
  grdTable_->setCurrentCell(0, editor_.ColumnOf(MasterColumn::Name));
  grdTable_->setFocus();
}

bool MasterListDialog::ShowDialog() {
  Prepare();
  exec();
  // The editor's saved flag, not exec's result, is returned, so a save followed by closing still
  // counts.
  return editor_.saved();
}

void MasterListDialog::ShowGrid() {
  editor_.ShowGrid();
  DrawRows();
  ShowSelectMode();
}

void MasterListDialog::DrawRows() {
  // The row count follows the editor and may be above or below kMinRows; every row is drawn
  // afresh.
  grdTable_->setRowCount(static_cast<int>(editor_.Rows().size()));
  for (int r = 0; r < grdTable_->rowCount(); ++r) DrawRow(r);
}

void MasterListDialog::DrawRow(int row) {
  const MasterGridRow& data = editor_.Rows()[row];
  const std::vector<MasterColumnInfo>& columns = editor_.Columns();
  for (size_t c = 0; c < columns.size(); ++c) {
    // Each draw creates new items; setItem deletes the item it replaces, so items are always
    // fetched again by row and column.
    auto* item = new QTableWidgetItem(QString::fromStdString(data.cells[c]));
    item->setTextAlignment(Qt::AlignVCenter | (columns[c].right ? Qt::AlignRight : Qt::AlignLeft));
    if (c == 0) {
      item->setBackground(kFixedColumn);
      item->setData(Qt::UserRole, data.rowData);
    }
    if (columns[c].what == MasterColumn::Order && data.orderAssigned) {
      QFont font = item->font();
      font.setBold(true);
      item->setFont(font);
      item->setForeground(kAssignedOrder);
    }
    grdTable_->setItem(row, static_cast<int>(c), item);
  }
}

void MasterListDialog::ShowSelectMode() {
  HideInput();
  // Enabled states, the order button's caption and colour, and both comment lines all come from
  // the editor.
  const MasterModeControls c = editor_.Controls();
  btnSave_->setEnabled(c.saveEnabled);
  btnOrder_->setText(QString::fromStdString(c.orderCaption));
  btnOrder_->setStyleSheet(c.orderPaleRed ? QStringLiteral("QPushButton { background-color: rgb(255, 224, 224); }")
                                          : QString());
  btnExit_->setEnabled(c.exitEnabled);
  btnReset_->setEnabled(c.resetEnabled);
  lblComment1_->setText(QString::fromStdString(c.comment1));
  lblComment2_->setText(QString::fromStdString(c.comment2));
}

void MasterListDialog::ShowInput(int row, int column) {
  grdTable_->setCurrentCell(row, column);
  // When the editor returns no text the cell cannot be edited: the current cell still moves there,
  // but no box opens and editRow_ and editColumn_ are left as they were.
  const std::optional<std::string> text = editor_.EditText(row, column);
  if (!text) return;
  editRow_ = row;
  editColumn_ = column;
  // Scrolling comes first so visualItemRect gives the cell's place as it is shown.
  grdTable_->scrollToItem(grdTable_->item(row, column));
  txtInput_->setGeometry(grdTable_->visualItemRect(grdTable_->item(row, column)));
  txtInput_->setText(QString::fromStdString(*text));
  txtInput_->selectAll();
  txtInput_->show();
  txtInput_->setFocus();
}

void MasterListDialog::ReturnInput() {
  // With no open box there is nothing to commit, which makes the many callers harmless when no
  // edit is open.
  if (!txtInput_->isVisible()) return;
  const std::optional<std::string> shown =
      editor_.ReturnInput(editRow_, editColumn_, txtInput_->text().toStdString());
  // The editor returns the text to show, which need not be what was typed; with no result the cell
  // keeps its text.
  if (shown) grdTable_->item(editRow_, editColumn_)->setText(QString::fromStdString(*shown));
  // Only the save button is refreshed here; the other controls are left until the next
  // ShowSelectMode.
  btnSave_->setEnabled(editor_.Controls().saveEnabled);
  HideInput();
}

void MasterListDialog::HideInput() {
  // Hiding moves the focus away; that must not commit a second time.
  editing_ = false;
  if (!txtInput_->isVisible()) return;
  // Focus goes back to the grid only if the box had it, so a click on a button keeps the button's
  // focus.
  const bool hadFocus = txtInput_->hasFocus();
  txtInput_->hide();
  if (hadFocus) grdTable_->setFocus();
}

void MasterListDialog::OnCellClicked(int row, int column) {
  // Mode 0 is the editing mode; in any other mode the click goes to ClickOrder, and only a true
  // result redraws that one row.
  if (editor_.mode() == 0) {
    ShowInput(row, column);
  } else if (editor_.ClickOrder(row, column)) {
    DrawRow(row);
  }
}

void MasterListDialog::OnEnterInInput() {
  // The cell is copied before ReturnInput so the next cell is looked up from the cell just
  // committed; with no next cell the box stays closed.
  const int row = editRow_, column = editColumn_;
  ReturnInput();
  if (auto next = editor_.NextEditCell(row, column)) ShowInput(next->first, next->second);
}

bool MasterListDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtInput_) {
    if (event->type() == QEvent::FocusIn) {
      // Only focus gained by the box arms the commit on focus loss; HideInput disarms it before
      // hiding.
      editing_ = true;
    } else if (event->type() == QEvent::FocusOut && editing_) {
      editing_ = false;
      ReturnInput();
    } else if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        OnEnterInInput();
        // The key is consumed so it never reaches the dialog's default button handling.
        return true;
      }
      if (key->key() == Qt::Key_Escape) {
        // Escape drops the edit instead of closing the dialog.
        HideInput();
        return true;
      }
    }
  } else if (watched == grdTable_ && event->type() == QEvent::Resize) {
    // The cell's rectangle moves with the resize, so the open edit is committed before the widths
    // are recomputed.
    ReturnInput();
    SetColumnWidths();
  } else if (watched == grdTable_ && event->type() == QEvent::KeyPress) {
    // The keyboard's way to the edit box or the next order number.
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_F2 ||
         key->key() == Qt::Key_Space) &&
        grdTable_->currentRow() >= 0) {
      OnCellClicked(grdTable_->currentRow(), grdTable_->currentColumn());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void MasterListDialog::reject() {
  // An open edit is committed even if the close is then refused.
  ReturnInput();
  // Closing is for the normal mode only; Escape and the window's close
  // button go the way of 閉じる.
  if (!btnExit_->isEnabled()) return;
  // RequestClose may refuse; when it agrees, the result is Accepted only if a save happened.
  if (editor_.RequestClose()) QDialog::done(editor_.saved() ? QDialog::Accepted : QDialog::Rejected);
}

// The dialog lives on the stack for one run; any save reaches data through the editor.
bool ShowMasterListDialog(int kind, LoadedData& data, const std::string& folder, QWidget* parent) {
  MasterListDialog dialog(kind, data, folder, parent);
  return dialog.ShowDialog();
}

}  // namespace kobuto

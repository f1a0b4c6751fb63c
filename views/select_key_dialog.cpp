/*
 * Edits a selection key in a modal dialog. Prepare builds the choice lists from the loaded data
 * and today's year, then ShowData turns key_ into combo indexes, a check state, two texts and list
 * selections through FillSelectKeyDialog. On OK, ReadData collects those widget states into a
 * SelectKeyDialogState, ReadSelectKeyDialog turns them back into key_, and the dialog is accepted;
 * Cancel rejects and leaves key_ as it was set. SetKey must come before Prepare, because ShowData
 * reads key_. The year and month rows are shown or hidden according to the chosen period type.
 */
#include "views/select_key_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

#include "app/main_window_logic.h"
#include "common/error_report.h"
#include "views/combo_rows.h"

namespace kobuto {
namespace {

// Refuses every edit, typed or pasted, that brings in anything but digits.
class DigitBoxValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // Every code point of the whole text after the edit is checked, so a pasted string with one
  // refused character is dropped entirely. There is no Intermediate state: any all-digit text, the
  // empty one included, is Acceptable. toUcs4 lets a surrogate pair be judged as one character.
  State validate(QString& input, int&) const override {
    for (char32_t code : input.toUcs4()) {
      if (!AcceptsDigitBoxChar(code)) return Invalid;
    }
    return Acceptable;
  }
};

// The width is that of nine zeros plus 16 pixels, matching the nine-character limit.
QLineEdit* DigitBox(QWidget* parent, const char* name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setValidator(new DigitBoxValidator(box));
  box->setAlignment(Qt::AlignRight);
  box->setMaxLength(9);
  box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 16);
  return box;
}

QComboBox* Combo(QWidget* parent, const char* name) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  return combo;
}

// Each item's data is stored as the combo's user data; selected is an index into items. Clearing
// first keeps a repeated ShowData from piling up entries.
void FillCombo(QComboBox* combo, const std::vector<DialogItem>& items, int selected) {
  combo->clear();
  for (const DialogItem& item : items) combo->addItem(QString::fromStdString(item.text), item.data);
  combo->setCurrentIndex(selected);
  SetComboDropRows(combo, 12);
}

}  // namespace

SelectKeyDialog::SelectKeyDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSelectKey"));
  setWindowTitle(QString::fromUtf8("表示条件の変更"));

  cbxDateType_ = Combo(this, "cbxDateType");
  // The period combo is filled only here; ShowData only sets its index, while the other combos are
  // refilled on each call.
  for (const std::string& text : DateTypeItems()) cbxDateType_->addItem(QString::fromStdString(text));
  SetComboDropRows(cbxDateType_, 10);
  cbxYear_ = Combo(this, "cbxYear");
  cbxMonth_ = Combo(this, "cbxMonth");
  cbxTakuType_ = Combo(this, "cbxTakuType");
  cbxTakuName_ = Combo(this, "cbxTakuName");
  chkTakuNo_ = new QCheckBox(QString::fromUtf8("卓番号を指定する"), this);
  chkTakuNo_->setObjectName(QStringLiteral("chkTakuNo"));
  txtTakuNo_ = DigitBox(this, "txtTakuNo");
  txtTakuNo_->setStyleSheet(QStringLiteral("QLineEdit:disabled { background: rgb(192, 192, 192); }"));
  txtCount_ = DigitBox(this, "txtCount");
  lstPlayer_ = new QListWidget(this);
  lstPlayer_->setObjectName(QStringLiteral("lstPlayer"));
  lstPlayer_->setSelectionMode(QAbstractItemView::MultiSelection);
  lstPlayer_->setMinimumWidth(lstPlayer_->fontMetrics().horizontalAdvance(QString(14, QChar(0x3042))));

  ok_ = new QPushButton(QString::fromUtf8("ＯＫ"), this);
  ok_->setObjectName(QStringLiteral("btnAns_0"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(QString::fromUtf8("キャンセル"), this);
  cancel_->setObjectName(QStringLiteral("btnAns_1"));
  cancel_->setAutoDefault(false);

  connect(cbxDateType_, &QComboBox::currentIndexChanged, this, [this] { ShowDateSelectors(); });
  // ShowData also sets the enabled state directly, because setChecked with an unchanged value
  // emits no toggled signal.
  connect(chkTakuNo_, &QCheckBox::toggled, txtTakuNo_, &QWidget::setEnabled);
  // When editing ends, the box shows LeaveTakuNoText's version of the text, so ReadData reads the
  // adjusted value.
  connect(txtTakuNo_, &QLineEdit::editingFinished, this,
          [this] { txtTakuNo_->setText(QString::fromStdString(LeaveTakuNoText(txtTakuNo_->text().toStdString()))); });
  connect(txtCount_, &QLineEdit::editingFinished, this,
          [this] { txtCount_->setText(QString::fromStdString(LeaveCountText(txtCount_->text().toStdString()))); });
  // OK first copies the fields into key_, so Key() holds the edits once the dialog is accepted.
  connect(ok_, &QPushButton::clicked, this, &SelectKeyDialog::OnOk);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  form_ = new QFormLayout;
  form_->addRow(QString::fromUtf8("集計期間:"), cbxDateType_);
  form_->addRow(QString::fromUtf8("年:"), cbxYear_);
  form_->addRow(QString::fromUtf8("月:"), cbxMonth_);
  form_->addRow(QString::fromUtf8("卓種別:"), cbxTakuType_);
  form_->addRow(QString::fromUtf8("卓名称:"), cbxTakuName_);
  auto* takuNo = new QHBoxLayout;
  takuNo->addWidget(chkTakuNo_);
  takuNo->addWidget(txtTakuNo_);
  takuNo->addStretch(1);
  form_->addRow(QString::fromUtf8("卓番号:"), takuNo);
  auto* count = new QHBoxLayout;
  count->addWidget(txtCount_);
  count->addWidget(new QLabel(QString::fromUtf8("対局以上 (順位の無いプレイヤ)"), this));
  count->addStretch(1);
  form_->addRow(QString::fromUtf8("最低対局数:"), count);

  auto* playerCaption = new QLabel(QString::fromUtf8("プレイヤ (選択なし = 全員):"), this);
  playerCaption->setBuddy(lstPlayer_);
  auto* players = new QVBoxLayout;
  players->addWidget(playerCaption);
  players->addWidget(lstPlayer_, 1);

  auto* body = new QHBoxLayout;
  body->addLayout(form_);
  body->addSpacing(12);
  body->addLayout(players, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addLayout(buttons);

  setTabOrder(cbxDateType_, cbxYear_);
  setTabOrder(cbxYear_, cbxMonth_);
  setTabOrder(cbxMonth_, cbxTakuType_);
  setTabOrder(cbxTakuType_, cbxTakuName_);
  setTabOrder(cbxTakuName_, chkTakuNo_);
  setTabOrder(chkTakuNo_, txtTakuNo_);
  setTabOrder(txtTakuNo_, txtCount_);
  setTabOrder(txtCount_, lstPlayer_);
  setTabOrder(lstPlayer_, ok_);
  setTabOrder(ok_, cancel_);
  resize(640, 400);
}

void SelectKeyDialog::Prepare(const LoadedData& data) {
  // A dialog shown again reports Rejected until a button is pressed, not the result of its earlier
  // run.
  setResult(QDialog::Rejected);
  const QDate today = QDate::currentDate();
  lists_ = MakeSelectKeyDialogLists(data, today.year());
  ShowData();
  cbxDateType_->setFocus();
}

bool SelectKeyDialog::ShowDialog(const LoadedData& data) {
  Prepare(data);
  return exec() == QDialog::Accepted;
}

void SelectKeyDialog::ShowData() {
  Guard("frmSelectKeyShowData", [&] {
    const QDate today = QDate::currentDate();
    // The returned state holds combo indexes, texts and one selection flag per listed player, all
    // derived from key_ and today's date.
    SelectKeyDialogState s = FillSelectKeyDialog(lists_, key_, today.year(), today.month());
    cbxDateType_->setCurrentIndex(s.dateType);
    FillCombo(cbxYear_, lists_.years, s.year);
    FillCombo(cbxMonth_, lists_.months, s.month);
    FillCombo(cbxTakuType_, lists_.takuTypes, s.takuType);
    FillCombo(cbxTakuName_, lists_.takuNames, s.takuName);
    chkTakuNo_->setChecked(s.takuNoChecked);
    txtTakuNo_->setEnabled(s.takuNoChecked);
    txtTakuNo_->setText(QString::fromStdString(s.takuNo));
    txtCount_->setText(QString::fromStdString(s.count));
    lstPlayer_->clear();
    for (size_t i = 0; i < lists_.players.size(); ++i) {
      auto* item = new QListWidgetItem(QString::fromStdString(lists_.players[i].text), lstPlayer_);
      item->setData(Qt::UserRole, lists_.players[i].data);
      item->setSelected(s.playerSelected[i]);
    }
    // NoUpdate moves the current item to the top without touching the selection, so the players
    // chosen in the key stay selected.
    if (lstPlayer_->count() > 0) lstPlayer_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    // Called explicitly because setCurrentIndex with an unchanged index emits no
    // currentIndexChanged, which would leave the year and month rows as they were.
    ShowDateSelectors();
  });
}

void SelectKeyDialog::ReadData() {
  Guard("frmSelectKeyShowData", [&] {
    SelectKeyDialogState s;
    s.dateType = cbxDateType_->currentIndex();
    s.year = cbxYear_->currentIndex();
    s.month = cbxMonth_->currentIndex();
    s.takuType = cbxTakuType_->currentIndex();
    s.takuName = cbxTakuName_->currentIndex();
    s.takuNoChecked = chkTakuNo_->isChecked();
    s.takuNo = txtTakuNo_->text().toStdString();
    s.count = txtCount_->text().toStdString();
    // Flags are pushed in list order, which is the order of lists_.players that
    // ReadSelectKeyDialog indexes.
    for (int i = 0; i < lstPlayer_->count(); ++i) s.playerSelected.push_back(lstPlayer_->item(i)->isSelected());
    key_ = ReadSelectKeyDialog(lists_, s);
  });
}

void SelectKeyDialog::ShowDateSelectors() {
  const int type = cbxDateType_->currentIndex();
  // setRowVisible hides the label together with its field.
  form_->setRowVisible(cbxYear_, SelectKeyYearVisible(type));
  form_->setRowVisible(cbxMonth_, SelectKeyMonthVisible(type));
}

void SelectKeyDialog::OnOk() {
  ReadData();
  accept();
}

}  // namespace kobuto

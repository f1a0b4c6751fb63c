/*
 * Implements the log file picker: a drive combo box, a folder list and a file list that browse the
 * file system, plus three radio buttons for what happens after totalization. setFolder fills both
 * lists from one folder, and ChangeDrive, EnterFolder and Prepare all move through it. Confirm
 * passes the folder and the selected file to ConfirmLogFile and, when that succeeds, stores the
 * path and accepts. SelectLogFile is the entry point: a hook set with SetSelectLogFileHook
 * replaces the dialog entirely, and otherwise the dialog runs with the caller's path and upload
 * mode, which are written back only after a confirmed choice of an existing file.
 */
#include "views/open_file_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/log_file_choice.h"
#include "common/error_number.h"
#include "common/error_report.h"
#include "common/paths.h"

namespace kobuto {
namespace {

// One hook for the process, created on first use; while it is empty, the real dialog is shown.
SelectLogFileHook& Hook() {
  static SelectLogFileHook hook;
  return hook;
}

// Captions of the upload radio buttons, indexed by upload mode 0 to 2.
const char* const kUploadCaptions[3] = {"Kobutoログをアップロードしない", "Kobutoログをアップロードする",
                                        "Kobutoログを確認後アップロードする"};

}  // namespace

OpenFileDialog::OpenFileDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("frmOpenFile");
  setWindowTitle(QStringLiteral("ログファイルを選択する"));
  setModal(true);

  cbxDrive_ = new QComboBox(this);
  cbxDrive_->setObjectName("cbxDrive");
  for (const QFileInfo& drive : QDir::drives()) cbxDrive_->addItem(QDir::toNativeSeparators(drive.absoluteFilePath()));
  lblFolder_ = new QLabel(this);
  lblFolder_->setObjectName("lblFolder");
  lblFolder_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lstFolder_ = new QListWidget(this);
  lstFolder_->setObjectName("lstFolder");
  lstFile_ = new QListWidget(this);
  lstFile_->setObjectName("lstFile");
  auto* folderLabel = new QLabel(QStringLiteral("フォルダ(&D)"), this);
  // The buddy lets the label's mnemonic move the focus to the list.
  folderLabel->setBuddy(lstFolder_);
  auto* fileLabel = new QLabel(QStringLiteral("ファイル(&F)"), this);
  fileLabel->setBuddy(lstFile_);

  fraUpload_ = new QGroupBox(QStringLiteral("集計後の処理"), this);
  fraUpload_->setObjectName("fraUpload");
  auto* uploadLayout = new QVBoxLayout(fraUpload_);
  for (int i = 0; i < 3; ++i) {
    optUpload_[i] = new QRadioButton(QString::fromUtf8(kUploadCaptions[i]), fraUpload_);
    optUpload_[i]->setObjectName(QStringLiteral("optUpload_%1").arg(i));
    uploadLayout->addWidget(optUpload_[i]);
    // Only a user click sets uploadMode_; setChecked in Prepare emits no clicked signal, so the
    // mode passed in stays as given.
    connect(optUpload_[i], &QRadioButton::clicked, this, [this, i] { uploadMode_ = static_cast<int16_t>(i); });
  }

  auto* ok = new QPushButton(QStringLiteral("ＯＫ"), this);
  ok->setObjectName("btnAns_0");
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
  cancel->setObjectName("btnAns_1");
  connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
  connect(cancel, &QPushButton::clicked, this, [this] {
    ok_ = false;
    reject();
  });

  auto* lists = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("ドライブ"), this));
  left->addWidget(cbxDrive_);
  left->addWidget(folderLabel);
  left->addWidget(lstFolder_, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(fileLabel);
  right->addWidget(lstFile_, 1);
  lists->addLayout(left, 1);
  lists->addLayout(right, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblFolder_);
  layout->addLayout(lists, 1);
  layout->addWidget(fraUpload_);
  layout->addLayout(buttons);
  resize(560, 420);

  // While Prepare selects the drive of the log's folder, this change must not reset the lists to
  // that drive's root.
  connect(cbxDrive_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!preparing_) ChangeDrive(index);
  });
  connect(lstFolder_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { EnterFolder(item); });
  // Double-click or Enter on a file is OK.
  connect(lstFile_, &QListWidget::itemActivated, this, [this](QListWidgetItem*) { Confirm(); });
  // A list passes Enter on to the dialog after acting on it, which would
  // press ＯＫ as well; the lists keep their Enter to themselves.
  lstFolder_->installEventFilter(this);
  lstFile_->installEventFilter(this);
}

bool OpenFileDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == lstFolder_ || watched == lstFile_)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (watched == lstFolder_) {
        EnterFolder(lstFolder_->currentItem());
      } else {
        Confirm();
      }
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void OpenFileDialog::setUploadChoiceEnabled(bool enabled) { fraUpload_->setEnabled(enabled); }

QString OpenFileDialog::selectedFile() const {
  QListWidgetItem* item = lstFile_->currentItem();
  // A current item that is not selected counts as no file, and an empty name is returned.
  return item && item->isSelected() ? item->text() : QString();
}

bool OpenFileDialog::setFolder(const QString& folderIn) {
  QDir dir(folderIn);
  // On failure folder_, the folder label and the folder list keep their old contents; only the
  // file list is emptied and disabled.
  if (!dir.exists() || !dir.isReadable()) {
    lstFile_->clear();
    SetListsEnabled(true, false);
    return false;
  }
  // cleanPath folds the ".." entry, so entering ".." from "C:/logs" gives "C:/" rather than
  // "C:/logs/..".
  folder_ = QDir::cleanPath(dir.absolutePath());
  lblFolder_->setText(QDir::toNativeSeparators(folder_));
  lstFolder_->clear();
  // ".." is offered everywhere except at a root.
  if (!dir.isRoot()) lstFolder_->addItem(QStringLiteral(".."));
  for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    lstFolder_->addItem(name);
  }
  lstFile_->clear();
  // Without QDir::CaseSensitive the pattern matches in any case: "MJSCORE.TXT" too.
  for (const QString& name :
       dir.entryList(QStringList{QString::fromUtf8(kLogFilePattern)}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
    lstFile_->addItem(name);
  }
  SetListsEnabled(true, true);
  return true;
}

bool OpenFileDialog::selectFile(const QString& name) {
  const QList<QListWidgetItem*> found = lstFile_->findItems(name, Qt::MatchExactly);
  if (found.isEmpty()) return false;
  lstFile_->setCurrentItem(found.front());
  // selectedFile requires the item to be selected as well as current, so both are set.
  found.front()->setSelected(true);
  lstFile_->scrollToItem(found.front());
  return true;
}

void OpenFileDialog::SetListsEnabled(bool folders, bool files) {
  lstFolder_->setEnabled(folders);
  lstFile_->setEnabled(files);
  // A grey list tells that the drive could not be read.
  lstFolder_->setStyleSheet(folders ? QString() : QStringLiteral("background-color: #C0C0C0;"));
}

void OpenFileDialog::EnterFolder(QListWidgetItem* item) {
  // There is no current item when the folder list is empty.
  if (!item) return;
  QString target = QDir(folder_).filePath(item->text());
  // A folder that cannot be read leaves the dialog in the current folder.
  if (!setFolder(target)) return;
  // The keyboard goes on from the top of the new folder.
  if (lstFolder_->count() > 0) lstFolder_->setCurrentRow(0);
}

void OpenFileDialog::ChangeDrive(int index) {
  // The index is -1 when the combo box has no current item.
  if (index < 0) return;
  QString drive = cbxDrive_->itemText(index);
  if (!setFolder(drive)) {
    // Both lists stay grey until another drive is read successfully.
    SetListsEnabled(false, false);
    ShowErrorBox(err::kDeviceUnavailable, "frmOpenFilecbxDrive_Change", "ドライブが読めません: " + drive.toStdString());
  }
}

void OpenFileDialog::Prepare() {
  preparing_ = true;
  // Reset so that closing the dialog without confirming reports no choice.
  ok_ = false;
  // LocateLogFile gives the folder to open and the file to select for logPath_, with the current
  // directory passed in.
  LogFileLocation at = LocateLogFile(logPath_, QDir::currentPath().toStdString());
  QString folder = QString::fromStdString(at.folder);
  // The drive list follows the folder's root.
  QString root = QDir::toNativeSeparators(QFileInfo(folder).absoluteDir().rootPath());
  int driveIndex = cbxDrive_->findText(root);
  if (driveIndex >= 0) cbxDrive_->setCurrentIndex(driveIndex);
  // A folder that cannot be read falls back to the current directory.
  if (!setFolder(folder)) setFolder(QDir::currentPath());
  if (!at.file.empty()) selectFile(QString::fromStdString(at.file));
  // An upload mode that is not offered leaves every radio button unchecked.
  if (IsOfferedUploadMode(uploadMode_)) optUpload_[uploadMode_]->setChecked(true);
  preparing_ = false;
  // The focus goes to the file list when a file was preselected, otherwise to the folder list.
  if (!at.file.empty()) {
    lstFile_->setFocus();
  } else {
    lstFolder_->setFocus();
  }
}

bool OpenFileDialog::ShowDialog() {
  Prepare();
  exec();
  // ok_ is set only by Confirm after ConfirmLogFile succeeds; Cancel and closing the window leave
  // it false.
  return ok_;
}

void OpenFileDialog::Confirm() {
  ok_ = false;
  std::string path;
  // On failure the dialog stays open with ok_ false.
  if (!ConfirmLogFile(folder_.toStdString(), selectedFile().toStdString(), path)) return;
  // The stored path uses the platform's native separators.
  logPath_ = QDir::toNativeSeparators(QString::fromStdString(path)).toStdString();
  ok_ = true;
  accept();
}

bool SelectLogFile(QWidget* parent, std::string& path, int16_t& uploadMode) {
  if (Hook()) return Hook()(path, uploadMode);
  OpenFileDialog dialog(parent);
  dialog.setLogPath(path);
  dialog.setUploadMode(uploadMode);
  if (!dialog.ShowDialog()) return false;
  // A confirmed path that no longer exists counts as cancelled; path and uploadMode are written
  // only after both checks pass.
  if (!FileExists(dialog.logPath())) return false;
  path = dialog.logPath();
  uploadMode = dialog.uploadMode();
  return true;
}

// Passing an empty hook brings back the real dialog.
void SetSelectLogFileHook(SelectLogFileHook hook) { Hook() = std::move(hook); }

}  // namespace kobuto

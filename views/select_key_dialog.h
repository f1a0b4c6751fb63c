// frmSelectKey: the selection dialog. Edits the period, the table filters,
// the minimum game count and the chosen players of a selection key. What it
// lists and reads back is in app/select_key_dialog_logic.h.
#pragma once

#include <QDialog>

#include "app/select_key_dialog_logic.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kobuto {

class SelectKeyDialog : public QDialog {
  Q_OBJECT
 public:
  explicit SelectKeyDialog(QWidget* parent = nullptr);

  // The dialog's fields (DateType, DateYear, DateMonth, TakuTypeID,
  // TakuNameID, TakuNo, GameCount, PlayerList): set before showing, read
  // after OK.
  void SetKey(const SelectKey& key) { key_ = key; }
  const SelectKey& Key() const { return key_; }

  // Runs the dialog modally over the loaded masters; true when OK was pressed.
  bool ShowDialog(const LoadedData& data);
  // Everything ShowDialog does before running the dialog (tests open() it).
  void Prepare(const LoadedData& data);

 private:
  void ShowData();
  void ReadData();
  void ShowDateSelectors();
  void OnOk();

  SelectKey key_;
  SelectKeyDialogLists lists_;
  QFormLayout* form_ = nullptr;
  QComboBox* cbxDateType_ = nullptr;
  QComboBox* cbxYear_ = nullptr;
  QComboBox* cbxMonth_ = nullptr;
  QComboBox* cbxTakuType_ = nullptr;
  QComboBox* cbxTakuName_ = nullptr;
  QCheckBox* chkTakuNo_ = nullptr;
  QLineEdit* txtTakuNo_ = nullptr;
  QLineEdit* txtCount_ = nullptr;
  QListWidget* lstPlayer_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace kobuto

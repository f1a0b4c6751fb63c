// frmPlayerList and frmYakuList: the master list editors, one design for the
// player list and the yaku list. The grid shows the editor's rows; a click
// on a name or comment opens the edit box txtInput over the cell. What the
// dialog computes and asks is in app/master_list_editor.h.
#pragma once

#include <QDialog>

#include "app/master_list_editor.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kobuto {

class MasterListDialog : public QDialog {
  Q_OBJECT
 public:
  // kind 0: frmPlayerList, 1: frmYakuList, over data (replaced by a save)
  // and the user's folder.
  MasterListDialog(int kind, LoadedData& data, const std::string& folder, QWidget* parent = nullptr);

  // Runs the dialog modally from the loaded list; true when it saved.
  bool ShowDialog();
  // Everything ShowDialog does before running the dialog (tests open() it).
  void Prepare();

  const MasterListEditor& editor() const { return editor_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  void InitGrid();
  void ShowGrid();
  void DrawRows();
  void DrawRow(int row);
  void ShowSelectMode();
  void ShowInput(int row, int column);
  void ReturnInput();
  void HideInput();
  void OnCellClicked(int row, int column);
  void OnEnterInInput();
  void SetColumnWidths();

  MasterListEditor editor_;
  QTableWidget* grdTable_ = nullptr;
  QLineEdit* txtInput_ = nullptr;
  QPushButton* btnSave_ = nullptr;
  QPushButton* btnExit_ = nullptr;
  QPushButton* btnOrder_ = nullptr;
  QPushButton* btnReset_ = nullptr;
  QLabel* lblComment1_ = nullptr;
  QLabel* lblComment2_ = nullptr;
  int editRow_ = -1;
  int editColumn_ = -1;
  bool editing_ = false;
};

// mn_Player / mn_Yaku: the editor of the kind over the main window's data.
// True when it saved (the views then need a refresh).
bool ShowMasterListDialog(int kind, LoadedData& data, const std::string& folder, QWidget* parent);

}  // namespace kobuto

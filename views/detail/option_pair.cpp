/*
 * Builds two exclusive radio buttons in one row, with IDs 0 and 1 in a single button group, and
 * calls onChange once for each switch of the choice.
 */
#include "views/detail/option_pair.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

namespace kobuto {

QHBoxLayout* MakeOptionPair(QWidget* parent, const char* name, const char* first, const char* second,
                            QRadioButton* (&options)[2], const std::function<void()>& onChange) {
  auto* group = new QButtonGroup(parent);
  auto* row = new QHBoxLayout;
  const char* captions[2] = {first, second};
  for (int i = 0; i < 2; ++i) {
    options[i] = new QRadioButton(QString::fromUtf8(captions[i]), parent);
    options[i]->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(i));
    group->addButton(options[i], i);
    row->addWidget(options[i]);
  }
  row->addStretch(1);
  // Checked before the connect, so the initial choice does not call onChange.
  options[0]->setChecked(true);
  QObject::connect(group, &QButtonGroup::idToggled, parent, [onChange](int, bool checked) {
    // idToggled fires for the button turned off as well as the one turned on; only the checked one
    // runs onChange.
    if (checked) onChange();
  });
  return row;
}

}  // namespace kobuto

/*
 * Offers the view slots as rows of a list and brings the chosen view to the front. A row's number
 * is its slot's index and nothing else ties the two together: fill writes a row even for a free
 * slot, and selectView uses the current row to index ViewSlots. The dialog is modeless, so views
 * can open or close after fill has run; selectView therefore checks the slot again instead of
 * relying on the row's text.
 */
#include "app/qt/select_window_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/character_box.h"
#include "settings/layout_state.h"
#include "settings/qt/window_services.h"
#include "document/view_slot.h"

SelectWindowDialog::SelectWindowDialog(QWidget* owner) : QDialog(owner)
{
  setObjectName(QStringLiteral("900"));
  setWindowTitle(QStringLiteral("Select window"));
  // Select and Cancel both close the dialog, which deletes it, so it must be allocated with new.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);

  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("901"));
  m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  // Lines are one default character high and 64 wide; show all 16 when the screen allows.
  const int lineHeight = std::max(DefaultCharacterBox.height, m_list->fontMetrics().height());
  m_list->setMinimumSize(64 * DefaultCharacterBox.width + 4, ViewSlotCount * lineHeight + 4);

  auto* select = new QPushButton(QStringLiteral("Select"), this);
  select->setObjectName(QStringLiteral("902"));
  select->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("903"));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(select);
  buttons->addWidget(cancel);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list);
  layout->addLayout(buttons);

  // Enter reaches the default button; the list only answers the double click itself.
  connect(select, &QPushButton::clicked, this, &SelectWindowDialog::selectView);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_list, &QListWidget::itemDoubleClicked, this, &SelectWindowDialog::selectView);
  fill();
}

void SelectWindowDialog::fill()
{
  m_list->clear();
  const QSize lineSize(64 * DefaultCharacterBox.width, DefaultCharacterBox.height);
  int activeLine = -1;
  for (int i = 0; i < ViewSlotCount; ++i) {
    const ViewSlot& slot = ViewSlots[i];
    QString text = QStringLiteral(" ");
    if (slot.inUse()) {
      text = visibleTitle(static_cast<QWidget*>(slot.frame)->windowTitle());
      if (slot.client == Layout.ActiveView)
        activeLine = i;
    }
    auto* item = new QListWidgetItem(text, m_list);
    // A font taller than the character box wins: box height 16 and font height 19 give a row of
    // 19, as with the constructor's lineHeight.
    item->setSizeHint(lineSize.expandedTo(QSize(0, m_list->fontMetrics().height())));
  }
  if (activeLine >= 0)
    m_list->setCurrentRow(activeLine);
}

void SelectWindowDialog::selectView()
{
  const int row = m_list->currentRow();
  const QListWidgetItem* item = m_list->currentItem();
  // A row can be current without being selected, so the current row alone does not count as a
  // choice.
  if (row >= 0 && row < ViewSlotCount && item != nullptr && item->isSelected() && ViewSlots[row].inUse()) {
    auto* frame = static_cast<QMdiSubWindow*>(ViewSlots[row].frame);
    frame->show();
    if (QMdiArea* area = frame->mdiArea())
      area->setActiveSubWindow(frame);
    if (frame->widget() != nullptr)
      frame->widget()->setFocus();
  }
  accept();
}

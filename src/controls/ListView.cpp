#include "controls/ListView.h"

#include <QAccessible>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

#include "controls/ElidedTip.h"
#include "controls/ListRowsModel.h"
#include "controls/OwnedBy.h"
#include "controls/SkinName.h"
#include "controls/ViewFocus.h"

namespace {

// Draws the grid lines along the right and bottom edge of every cell.
class TGridDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setPen(option.palette.color(QPalette::Midlight));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->restore();
  }

  // At scale 1 the rows keep the height the style gives them. Scaled, the
  // text and the check box grow by fractions of a pixel that the rounded
  // row no longer holds above its grid line: letters lose their descenders
  // and the box its lower edge, so a scaled row takes the room they need.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize hint = QStyledItemDelegate::sizeHint(option, index);
    const QWidget* view = option.widget;
    if (!view || view->devicePixelRatioF() <= 1.0) return hint;
    const int text = static_cast<int>(std::ceil(QFontMetricsF(option.font).height())) + 2;
    const int box = view->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, view) + 2;
    hint.setHeight(std::max({hint.height(), text, index.data(Qt::CheckStateRole).isValid() ? box : 0}));
    return hint;
  }
};

}  // namespace

TskListView::TskListView(Checkboxes checkboxes, QWidget* parent)
    : QTreeView(parent), model_(std::make_unique<TListRowsModel>(checkboxes == Checkboxes::On)) {
  SetSkinDataName(this, "listview");
  SetSkinDataName(header(), "resizebutton");
  setFont(ArialPixels(14));
  setModel(model_.get());
  setItemDelegate(OwnedBy<TGridDelegate>(this));
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  header()->setSectionsClickable(false);
  header()->setSectionsMovable(false);
  header()->setStretchLastSection(false);
  // The selection stays as visible when the list loses the focus.
  QPalette colours = palette();
  colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Active, QPalette::Highlight));
  colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   colours.color(QPalette::Active, QPalette::HighlightedText));
  setPalette(colours);
  connect(model_.get(), &TListRowsModel::CheckToggled, this, &TskListView::ItemChanged);
  connect(header(), &QHeaderView::sectionResized, this, [this](int column) {
    if (fitting_) return;
    // A fixed column that changed leaves the auto-sized ones another share;
    // an auto-sized one dragged by the user keeps the width given.
    if (std::find(auto_columns_.begin(), auto_columns_.end(), column) == auto_columns_.end())
      FitAutoColumns();
    else
      user_sized_ = true;
  });
  connect(model_.get(), &TListRowsModel::CheckToggled, this, &TskListView::AnnounceCheck);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection& selected, const QItemSelection& deselected) {
            for (const QModelIndex& index : deselected.indexes())
              if (index.column() == 0) emit ItemChanged(index.row());
            for (const QModelIndex& index : selected.indexes())
              if (index.column() == 0) emit ItemChanged(index.row());
            // A row unselected by Ctrl+click or Ctrl+Space shows no focus either.
            if (!selectionModel()->hasSelection() && currentIndex().isValid())
              selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
          });
}

TskListView::~TskListView() { setModel(nullptr); }

void TskListView::AnnounceCheck(int row) {
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(this);
  QAccessibleTableInterface* table = list ? list->tableInterface() : nullptr;
  QAccessibleInterface* cell = table ? table->cellAt(row, 0) : nullptr;
  if (!cell) return;
  QAccessible::State checked;
  checked.checked = true;
  QAccessibleStateChangeEvent changed(cell, checked);
  QAccessible::updateAccessibility(&changed);
}

void TskListView::AddColumn(const QString& caption, int width) {
  model_->AddColumn(caption);
  const int column = model_->ColumnCount() - 1;
  // Every column can be dragged wider or narrower by its header; the
  // auto-sized ones share what the others leave until the user drags one.
  header()->setSectionResizeMode(column, QHeaderView::Interactive);
  if (width == kAutoSize) {
    auto_columns_.push_back(column);
    FitAutoColumns();
  } else {
    header()->resizeSection(column, width);
  }
}

void TskListView::FitAutoColumns() {
  if (auto_columns_.empty() || user_sized_) return;
  int fixed = 0;
  for (int column = 0; column < header()->count(); ++column)
    if (std::find(auto_columns_.begin(), auto_columns_.end(), column) == auto_columns_.end())
      fixed += header()->sectionSize(column);
  const int shared = std::max(0, viewport()->width() - fixed);
  const int count = static_cast<int>(auto_columns_.size());
  fitting_ = true;
  for (int i = 0; i < count; ++i)
    header()->resizeSection(auto_columns_[static_cast<size_t>(i)], shared * (i + 1) / count - shared * i / count);
  fitting_ = false;
}

void TskListView::resizeEvent(QResizeEvent* event) {
  QTreeView::resizeEvent(event);
  FitAutoColumns();
}

int TskListView::RowCount() const { return static_cast<int>(model_->Rows().size()); }

void TskListView::SetRows(std::vector<TListRow> rows) { model_->ReplaceRows(std::move(rows)); }

void TskListView::ClearRows() { model_->ReplaceRows({}); }

void TskListView::DeleteRow(int row) { model_->RemoveRow(row); }

const TListRow& TskListView::Row(int row) const { return model_->Rows().at(static_cast<size_t>(row)); }

void TskListView::SetSubItem(int row, int sub_item, const QString& text) {
  TListRow& entry = model_->Rows().at(static_cast<size_t>(row));
  while (entry.sub_items.size() <= sub_item) entry.sub_items.append(QString());
  if (entry.sub_items[sub_item] == text) return;
  entry.sub_items[sub_item] = text;
  model_->RowChanged(row);
}

bool TskListView::Checked(int row) const { return Row(row).checked; }

void TskListView::SetChecked(int row, bool checked) {
  model_->setData(model_->index(row, 0), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

int TskListView::SelectedRow() const {
  const QModelIndexList rows = selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

void TskListView::SelectRow(int row) {
  const QModelIndex index = model_->index(row, 0);
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(index);
}

void TskListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTreeView::currentChanged(current, previous);
  // Ctrl with the arrow keys, the focus arriving by Tab and a removed row
  // move the focus without selecting; the selection follows it here.
  if (current.isValid() && !selectionModel()->isRowSelected(current.row(), QModelIndex()))
    selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TskListView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeView::mouseDoubleClickEvent(event);
  emit DblClick();
}

void TskListView::keyPressEvent(QKeyEvent* event) {
  bool handled = false;
  emit KeyDown(event->key(), &handled);
  if (handled) return;
  // The space bar ticks the selected row, whichever column has the focus.
  if (event->key() == Qt::Key_Space && model_->flags(model_->index(0, 0)) & Qt::ItemIsUserCheckable &&
      SelectedRow() >= 0) {
    SetChecked(SelectedRow(), !Checked(SelectedRow()));
    return;
  }
  QTreeView::keyPressEvent(event);
}

bool TskListView::viewportEvent(QEvent* event) {
  // Only a text cut short gets a tip: the whole text, where "…" ends it.
  if (event->type() == QEvent::ToolTip) {
    ShowElidedTip(*this, *static_cast<QHelpEvent*>(event));
    return true;
  }
  return QTreeView::viewportEvent(event);
}

void TskListView::paintEvent(QPaintEvent* event) {
  QTreeView::paintEvent(event);
  PaintFocusWithoutCurrentRow(*this);
}

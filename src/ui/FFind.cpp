/*
 * Runs the incremental search window over a find::TFindIndex. Each change to the field reruns Find
 * and hands the results to TFoundList, a model that keeps only the found records and asks the
 * index to describe a row whenever the view queries it. TMarkedRowDelegate draws each row with the
 * matched part bold and underlined, at the position the model reports under kMarkRole. The event
 * filter lets Enter choose, and lets the arrow and page keys move the list while the field keeps
 * the focus; the choice is kept for Chosen().
 */
#include "ui/FFind.h"

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>

#include "controls/AlignLayout.h"
#include "controls/Edit.h"
#include "controls/OwnedBy.h"
#include "controls/SkinName.h"
#include "controls/StdLabel.h"
#include "skin/qt/QtText.h"
#include "skin/qt/SkinForm.h"
#include "ui/Handler.h"

namespace {

// Where the matched part lies in a row's text, in characters.
constexpr int kMarkRole = Qt::UserRole + 1;

// The matched part marked, the rest as the view draws any row.
class TMarkedRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The style draws the background, selection and focus with the text removed. The text is then
  // drawn by hand in three pieces: before, marked and after. The mark QPoint holds the start in x
  // and the length in y.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    const QString text = row.text;
    row.text.clear();
    QStyle* style = row.widget ? row.widget->style() : nullptr;
    if (style) style->drawControl(QStyle::CE_ItemViewItem, &row, painter, row.widget);
    const QPoint mark = index.data(kMarkRole).toPoint();
    const QRect area = option.rect.adjusted(4, 0, -4, 0);
    const bool selected = option.state & QStyle::State_Selected;
    const QColor ink = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    // Bold and underlined: it reads in every skin's colours, selected or not.
    QFont bold = option.font;
    bold.setBold(true);
    bold.setUnderline(true);
    painter->save();
    painter->setClipRect(area);
    int x = area.left();
    const auto draw = [&](const QString& piece, const QFont& font) {
      const int width = QFontMetrics(font).horizontalAdvance(piece);
      painter->setFont(font);
      painter->setPen(ink);
      painter->drawText(QRect(x, area.top(), width, area.height()), Qt::AlignVCenter | Qt::TextSingleLine, piece);
      x += width;
    };
    // A row too long for the list keeps the matched part in sight: what
    // comes before it gives way first, then what follows.
    const QFontMetrics plain(option.font);
    const QFontMetrics strong(bold);
    const QString marked = strong.elidedText(text.mid(mark.x(), mark.y()), Qt::ElideRight, area.width());
    // The marked part is measured first, and the part before gets what is left, elided from its
    // left. In an area 300 wide with a marked part 120 wide, the part before may take 180; if it
    // takes 100, the part after gets about the last 80.
    const int before_room = std::max(0, area.width() - strong.horizontalAdvance(marked));
    draw(plain.elidedText(text.left(mark.x()), Qt::ElideLeft, before_room), option.font);
    draw(marked, bold);
    draw(plain.elidedText(text.mid(mark.x() + mark.y()), Qt::ElideRight, std::max(0, area.right() - x)), option.font);
    painter->restore();
  }
};

}  // namespace

// The matches of the text typed; the lines are made as the view asks for
// them, so that a search that matches a hundred thousand records costs no
// more than the rows on the screen.
class TFoundList : public QAbstractListModel {
 public:
  // Only a reference to the index is held, so the index must outlive the model.
  TFoundList(const find::TFindIndex& index, QObject* parent) : QAbstractListModel(parent), index_(index) {}

  // A full reset is used, since the whole list changes on each keystroke.
  void SetFound(std::vector<find::TFound> found) {
    beginResetModel();
    found_ = std::move(found);
    endResetModel();
  }
  // at() throws for a row outside the list.
  const find::TFound& Found(int row) const { return found_.at(static_cast<size_t>(row)); }

  int rowCount(const QModelIndex& parent) const override {
    // A flat list: only the invisible root has children.
    return parent.isValid() ? 0 : static_cast<int>(found_.size());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    // The display and tooltip roles both give the whole line, kMarkRole gives the mark, and any
    // other role gives nothing.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != kMarkRole)) return {};
    // Each request describes the record anew; nothing is cached.
    const find::TFoundLine line = index_.Describe(Found(index.row()));
    if (role != kMarkRole) return ToQ(line.text);
    // The index gives the mark in positions of the std::string. The prefix and the matched piece
    // are converted and measured, so the QPoint counts QString characters, which is what the
    // delegate's left and mid take.
    const qsizetype start = ToQ(line.text.substr(0, line.mark_offset)).size();
    const qsizetype length = ToQ(line.text.substr(line.mark_offset, line.mark_length)).size();
    return QPoint(static_cast<int>(start), static_cast<int>(length));
  }

 private:
  const find::TFindIndex& index_;
  std::vector<find::TFound> found_;
};

TfrmFind::TfrmFind(const find::TFindIndex& index, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      index_(index) {
  setObjectName(QStringLiteral("frmFind"));
  setWindowTitle(QStringLiteral("Find"));
  const QSize client(520, 320);
  setFixedSize(client);
  setModal(true);
  auto* layout = OwnedBy<TAlignLayout>(this, client);
  skStdLabel1 = OwnedBy<TskStdLabel>(this, QStringLiteral("Find what:"));
  edtFind = OwnedBy<TskEdit>(this);
  edtFind->setObjectName(QStringLiteral("edtFind"));
  skStdLabel1->setBuddy(edtFind);
  lstFound = OwnedBy<QListView>(this);
  lstFound->setObjectName(QStringLiteral("lstFound"));
  lstFound->setAccessibleName(QStringLiteral("Found"));
  SetSkinDataName(lstFound, "listview");
  lstFound->setFont(ArialPixels(14));
  // Uniform sizes let the view take one row's height for all rows instead of asking each row for
  // its size.
  lstFound->setUniformItemSizes(true);
  lstFound->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The delegate is parented to the list and the model to the dialog, so Qt deletes each with its
  // parent.
  lstFound->setItemDelegate(new TMarkedRowDelegate(lstFound));
  found_ = new TFoundList(index_, this);
  lstFound->setModel(found_);
  layout->AddPlaced(skStdLabel1, QRect(8, 12, 0, 0), {}, TAutoSize::KeepLeft);
  layout->AddPlaced(edtFind, QRect(80, 10, 432, 18));
  layout->AddPlaced(lstFound, QRect(8, 38, 504, 274));
  setTabOrder(edtFind, lstFound);
  // Both filters route to eventFilter, which answers Enter in either widget and the moving keys in
  // the field.
  edtFind->installEventFilter(this);
  lstFound->installEventFilter(this);
  connect(edtFind, &QLineEdit::textChanged, this, Handler(this, &TfrmFind::edtFindChange));
  connect(lstFound, &QListView::doubleClicked, this, Handler(this, &TfrmFind::Choose));
  skin::qt::TskSkinForm::Attach(*this);
  edtFind->setFocus();
}

TfrmFind::~TfrmFind() = default;

void TfrmFind::edtFindChange() {
  // Every keystroke searches anew on the whole text. The first match is then made current, so
  // Enter chooses it at once.
  found_->SetFound(index_.Find(edtFind->text().toStdString()));
  if (found_->rowCount({}) > 0) lstFound->setCurrentIndex(found_->index(0));
}

void TfrmFind::Choose() {
  const QModelIndex current = lstFound->currentIndex();
  // With nothing current, as after a search with no matches, Enter does nothing.
  if (!current.isValid()) return;
  chosen_ = found_->Found(current.row());
  accept();
}

bool TfrmFind::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Choose();
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      // The field keeps the focus, so that the user can go on typing.
      if (watched == edtFind) {
        // A fresh copy is sent, since the original is still being delivered to the field.
        // Returning true keeps the field from acting on it, so these keys never move the field's
        // cursor.
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
        QCoreApplication::sendEvent(lstFound, &copy);
        return true;
      }
      // In the list, the keys go on to the list's own handling.
      return false;
    // Escape is not taken here, so it reaches QDialog, which rejects.
    default: return QDialog::eventFilter(watched, event);
  }
}

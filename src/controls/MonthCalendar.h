#pragma once
#include <QDate>
#include <QWidget>
#include <functional>

class QKeyEvent;
class QToolButton;

// A month of day numbers under a title with buttons for the previous and
// next year and month; weeks start on Sunday. Clicking a day number of the
// shown month makes it the date and raises NumberClick; the buttons move the
// date by a month or a year, keeping the day of the month (lowered to the
// last day of a shorter month), and raise nothing. From the keyboard the
// arrows move the date by a day or a week, PageUp/PageDown by a month,
// Ctrl+PageUp/PageDown by a year and Home/End to the month's first or last
// day, each move raising NumberClick as a click does; Enter takes the day.
// Today and the days PlannedDays names are marked.
class TskMonthCalendar : public QWidget {
  Q_OBJECT
 public:
  explicit TskMonthCalendar(QWidget* parent);

  QDate Date() const { return date_; }
  void SetDate(QDate date);
  // Where the day number of `day` (in the shown month) is drawn.
  QRect DayRect(QDate day) const;
  // The first day the grid shows, a Sunday; the grid holds six weeks.
  QDate FirstShownDay() const;
  static constexpr int kShownDays = 42;
  // Which days have something planned; asked while the calendar draws.
  void SetPlannedDays(std::function<bool(QDate)> planned);
  bool Planned(QDate day) const { return planned_ && planned_(day); }

 signals:
  void NumberClick();
  // The date changed, by any means; for the screen reader and the marks.
  void DateChanged();
  // A day was taken: clicked, or Enter pressed.
  void DayTaken();
  void MouseEnter();
  void MouseLeave();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QRect GridRect() const;
  // The date a navigation key leads to, or none for other keys.
  QDate DateForKey(const QKeyEvent& key) const;
  void MoveTo(QDate date);
  // Tells a screen reader which day now has the focus.
  void AnnounceDate();
  QToolButton* AddNavigationButton(const char* name, const QString& text, const QString& spoken, int months);
  void PlaceNavigationButtons();

  QDate date_;
  QToolButton* prev_year_;
  QToolButton* prev_month_;
  QToolButton* next_month_;
  QToolButton* next_year_;
  std::function<bool(QDate)> planned_;
};

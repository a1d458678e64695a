/*
 * A push button with a hand cursor; whether Tab can reach it depends on the TButtonFocus value.
 */
#include "controls/Button.h"

#include "controls/SkinName.h"

TskButton::TskButton(const QString& caption, TButtonFocus focus, QWidget* parent)
    : QPushButton(caption, parent) {
  SetSkinDataName(this, "button");
  setCursor(Qt::PointingHandCursor);
  setAutoDefault(false);
  setDefault(false);
  setFocusPolicy(focus == TButtonFocus::TabStop ? Qt::StrongFocus : Qt::NoFocus);
}

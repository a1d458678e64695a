/*
 * Gives the frame its skin element name and centres its caption.
 */
#include "controls/GroupBox.h"

#include "controls/SkinName.h"

TskGroupBox::TskGroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {
  SetSkinDataName(this, "groupbox");
  setAlignment(Qt::AlignHCenter);
}

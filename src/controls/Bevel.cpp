/*
 * A sunken boxed frame that lets mouse events pass to the controls beneath.
 */
#include "controls/Bevel.h"

#include "controls/SkinName.h"

TskBevel::TskBevel(QWidget* parent) : QFrame(parent) {
  SetSkinDataName(this, "bevel");
  setFrameStyle(QFrame::Box | QFrame::Sunken);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

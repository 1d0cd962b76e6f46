#include "calc/WindowLink.h"

namespace lumivar {

namespace {

TFixedWindowLink& FixedLink() {
  static TFixedWindowLink link;
  return link;
}

TWindowLink* currentLink = nullptr;

}  // namespace

void SetWindowLink(TWindowLink* link) { currentLink = link; }

TWindowLink& WindowLink() { return currentLink ? *currentLink : FixedLink(); }

}  // namespace lumivar

/*
 * Registers one button operation that passes its string argument unchanged to the platform's link
 * opener.
 */
#include "menus/LinkOpener.h"

#include "platform/Links.h"
#include "platform/TypeBuilder.h"

namespace dw {

void LinkOpener::Describe(TypeBuilder<LinkOpener>& t) { t.Op("OpenLink", &LinkOpener::OpenLink); }

void LinkOpener::OpenLink(std::string link) { Links::Open(link); }

}  // namespace dw

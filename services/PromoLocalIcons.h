#pragma once
// The promoted games the desktop build ships itself: their icons are drawn by code, three frames
// each, and kept as PNG files in "<data dir>/promo", the one folder the image loader may read
// file:// addresses from.
#include <string>

class Texture2D;

// "<data dir>/promo".
std::string LocalPromoFolder();
// Icon addresses of the list given as bare names ("promo/skyhopper_0.png") become file:// addresses
// of that folder, the pictures drawn there when missing. Other addresses and texts that are not a
// promotion list come back unchanged.
std::string ResolveLocalPromoIcons(const std::string& listJson);
// Draws the icon of that bare name into a 100x100 texture; false for a name we do not draw.
bool DrawPromoIcon(const std::string& name, Texture2D& out);

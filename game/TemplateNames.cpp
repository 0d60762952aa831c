/*
 * Builds the names of template families by appending a category or number to a fixed prefix,
 * without checking either.
 */
#include "game/TemplateNames.h"

namespace Templates {

std::string Gate(const std::string& category) {
    return "Gate_" + category;
}
std::string ManSkin(int id) {
    return "BaseMan_Skin" + std::to_string(id);
}
std::string GirlSkin(int id) {
    return "BaseGirl_Skin" + std::to_string(id);
}
std::string BuildingPlot(int id) {
    return "BuildingPlot" + std::to_string(id);
}

}  // namespace Templates

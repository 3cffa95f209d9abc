// Stand-in until the outfit table lands.
#include "catalog/outfits.hpp"
namespace ff {
const std::vector<Outfit>& outfit_table() { static std::vector<Outfit> t; return t; }
std::vector<std::string> default_clothes_got() {
    return {"洋装", "散发", "发箍", "绒裤袜", "棉质内搭", "野趣", "露营帽", "登山靴", "光脚"};
}
// Each worn key also appears in the owned list above, so a fresh profile wears nothing it does not
// own.
std::map<std::string, std::string> default_player_wearing() {
    return {{"body", "野趣"}, {"head", "露营帽"}, {"legs", "登山靴"}, {"inner", "棉质内搭"}};
}
}

#include "core/global.hpp"
#include "shell/fade_curtain.hpp"

namespace ff {

void Global::build_overlays() { fade = interface_layer().add_child(std::make_unique<FadeCurtain>()); }

void Global::show_tag_info(int, const std::string&, const std::string&) {}
void Global::hide_tag_info() {}
void Global::show_scp_info(eng::Color, const std::string&) {}
void Global::hide_scp_info() {}
void Global::show_tip_info(const std::string&) {}
void Global::hide_tip_info() {}
void Global::show_award_info(const std::string&, const std::string&) {}
void Global::hide_award_info() {}
void Global::show_tips(const std::string&) {}
void Global::show_noti(eng::Vec2, const std::string&, eng::Color) {}
void Global::initialize_pool() {}
FloatingNumber* Global::get_available_notification() { return nullptr; }
void Global::fg_in() { fade->play("in"); }
void Global::fg_out() { fade->play("out"); }
void Global::movie_in() {}
void Global::movie_out() {}
void Global::white_in() {}
void Global::show_recipe() {}
void Global::hide_recipe() {}

}  // namespace ff

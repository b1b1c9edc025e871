#pragma once
// Short ways for the popups and screens to reach what they use on every show:
// the language table's texts, other windows by name, the ad requests and the
// rating page, and a button's release. Each gives "" or null (or does nothing)
// when the piece is missing, so a window skips the step quietly. Main thread
// only; nothing here keeps state.
#include <functional>
#include <string>

class CUIBase;
class IEventEngine;
class IFacebookEngine;
class IOssEngine;
class IPayEngine;
class IPlatformSystem;
class ITimerAxis;
struct sShopConfig;

namespace engine {
class Node;
}

namespace screens {

// The "English" text of a language-table id, its "\n" pairs turned into line
// breaks (the table writes a break as those two characters); "" for an unknown id.
std::string LanguageText(int id);
// The registered window of that name, or null.
CUIBase* FindWnd(const std::string& name);
// Shows the window of that name with the record; false when there is no such
// window (its screen is not built) or it cannot load.
bool ShowWnd(const std::string& name, void* param);
// An ad request and the store's rating page, through the platform's ads engine
// (which skips ads the player has had removed).
void PlayAd(int type, int arg);
// The advert a window asks for a second after it opens, run on its root node:
// a window shown again before then asks once, a second after its last show.
void AdAfterOpening(engine::Node* root);
void RateUs();
// The platform's ads and analytics engine and its social engine, or null.
IOssEngine* Ads();
IFacebookEngine* Social();
// The registry's event engine, the platform and its payment engine, or null.
IEventEngine* Events();
IPlatformSystem* Platform();
IPayEngine* Payments();
// The shop table's row of that id, or null.
sShopConfig* ShopRow(int id);
// The registry's timer axis, or null.
ITimerAxis* Timers();
// The dialogs' pop-in: the body stops what it was doing, starts at scale 0 and
// grows to full size over 0.5 s, overshooting a little.
void PopIn(engine::Node* body);
// The shop's pop-in: from scale 0.1 to full size over 0.5 s, bouncing.
void BounceIn(engine::Node* body);
// Runs onRelease when a touch on the widget ends inside it, then plays
// "click.mp3" unless silent. Does nothing for a node that is not a widget.
void BindRelease(engine::Node* node, std::function<void()> onRelease, bool silent = false);
// Sets the string of a Text or TextBMFont, or the title of a Button.
void SetText(engine::Node* node, const std::string& text);

}  // namespace screens

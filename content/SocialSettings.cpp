/*
 * Builds the social rows of the settings pop-up and the short floating messages, and sets up the
 * managers and local services behind them. A click runs from a row to a manager or to a component
 * on the row's own object, and a result comes back later through a callback, which may count an
 * achievement, show a message or do nothing. Those callbacks don't depend on the pop-up still
 * being open, but several hold the engine by reference or pointer, so the engine must outlive any
 * pending request. All rows share one height and gap, from which both their positions and the
 * reported total height are computed.
 */
#include "content/SocialSettings.h"

#include <memory>
#include <string>
#include <utility>

#include "content/AchievementsPopUp.h"
#include "content/LocalizedLabels.h"
#include "content/Palette.h"
#include "content/SocialTexts.h"
#include "content/UiParts.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ServiceSettings.h"
#include "game/rewards/AchievementHelper.h"
#include "game/rewards/AchievementInputs.h"
#include "game/rewards/AchievementManager.h"
#include "game/rewards/AchievementsUI.h"
#include "game/social/GooglePlayManager.h"
#include "game/social/Invite.h"
#include "game/social/PlayFabManager.h"
#include "game/social/ShareHelper.h"
#include "game/social/ShareUtils.h"
#include "game/social/SocialManager.h"
#include "game/social/SocialServiceSettings.h"
#include "game/util/Constants.h"
#include "services/share/LocalShareSheet.h"
#include "services/share/ShareSheet.h"
#include "services/social/LocalSocialNetwork.h"
#include "services/social/SocialNetwork.h"

namespace tumblix {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

constexpr float kRowHeight = 110.0f;  // designed; grown where the window needs larger
// Fixed: only the buttons grow with the window's needs, the gaps between them don't.
constexpr float kRowGap = 18.0f;
// The floating message: shown 1.6 s, then fades for 0.5 s (unscaled).
constexpr float kMessageShown = 1.6f;
// Serves as the length of both fades and as the wait before the object is destroyed, so the two
// can't drift apart.
constexpr float kMessageFade = 0.5f;

constexpr const char* kFacebookIcon = "\U0001F464";       // bust in silhouette
constexpr const char* kFacebookShareIcon = "\U0001F4E3";  // megaphone
constexpr const char* kShareIcon = "\U0001F4E4";          // outbox tray
constexpr const char* kLikeIcon = "\U0001F44D";           // thumbs up
constexpr const char* kAchievementsIcon = "\U0001F3C6";   // trophy

// The log-in row's caption: the player's name once logged in.
class FacebookLoginUI final : public engine::Component {
  public:
    // Not owned: the text on this row's caption child, set by AddRows right after the component is
    // added. When it is null, OnUpdate leaves the row alone.
    engine::Text* caption = nullptr;

    // Starts a log-in and returns at once; the outcome arrives in the callback. Without a manager
    // the click does nothing.
    void Clicked() {
        SocialManager* social = SocialManager::Instance();
        if (social == nullptr) return;
        // The callback may run after the pop-up is closed, so it captures no `this`: the manager
        // is held through a Ref that is tested first, and the engine pointer is fetched now, while
        // this component surely exists.
        const engine::Ref<SocialManager> ref(social);
        engine::Engine* owner = engine();
        social->LogInFacebook([ref, owner](bool loggedIn) {
            if (!ref) return;
            if (!loggedIn) {
                // A cancel is the player's choice; only a failure needs saying.
                if (ref->lastLoginFailed)
                    SocialSettings::ShowMessage(*owner, SocialSettings::kLoginFailedMessageName,
                                                "ui.social.loginfailed");
                return;
            }
            // Asked for only after a successful log-in. Until myName is filled, OnUpdate shows the
            // plain "logged in" text.
            ref->RequestMyDetails();
            ref->RequestFriendsDetails();
        });
    }

  protected:
    // Works the caption out anew on every update instead of waiting for a notice, so a log-in, a
    // name that arrives later or a change of language shows up by itself. For the name "Ann" the
    // English caption is "Logged in as Ann".
    void OnUpdate() override {
        if (caption == nullptr) return;
        const SocialManager* social =
            SocialManager::IsManagerActive() ? SocialManager::Instance() : nullptr;
        std::string text = SocialTexts::Get("ui.social.login");
        if (social != nullptr && social->IsLoggedIn()) {
            text = social->myName.empty()
                       ? SocialTexts::Get("ui.social.loggedin")
                       : SocialTexts::Format("ui.social.loggedinas", "name", social->myName);
        }
        caption->SetText(std::move(text));
    }
};

// Removes its object after the message was shown and faded.
class FloatingMessage final : public engine::Component {
  public:
    engine::Image* panel = nullptr;
    engine::Text* label = nullptr;

  protected:
    void OnStart() override { StartRoutine(Run()); }

  private:
    // The message lives 1.6 + 0.5 = 2.1 seconds. Both waits use real time and both tweens are set
    // to unscaled updates; if they used different clocks, a game with its time scale at zero would
    // remove the message before it had faded.
    engine::Routine Run() {
        co_await engine::WaitForRealSeconds(kMessageShown);
        if (panel) engine::Tweens::Fade(panel, 0.0f, kMessageFade).SetUpdate(true);
        if (label) engine::Tweens::Fade(label, 0.0f, kMessageFade).SetUpdate(true);
        co_await engine::WaitForRealSeconds(kMessageFade);
        // The component sits on the message's root, so this removes canvas, box and text together.
        // It must stay the last step, because the component goes with its object.
        engine()->Destroy(gameObject());
    }
};

// Finds the text by the child name "Caption", the same name Row hands to LocalizeChild; renaming
// that child means changing both. Returns null when the child or its text is absent. `button` must
// not be null.
engine::Text* Caption(engine::Button* button) {
    SceneObject* caption = button->gameObject()->FindChild("Caption");
    return caption ? caption->GetComponent<engine::Text>() : nullptr;
}

// A row whose caption is the text of `key`; a LocalizedUI keeps it in the active language
// unless the row writes its caption itself (`ownCaption`).
engine::Button* Row(engine::Engine& engine, SceneObject* parent, const SettingsRows& rows,
                    int index, const char* name, const char* key, const char* icon, Color color,
                    std::function<void()> onClick, bool ownCaption = false) {
    const Vec2 size{rows.width, rows.ButtonHeight(kRowHeight)};
    // Offset of the row's centre from the parent's top edge, downwards negative. With the default
    // height of 110, row 0 is at -55, row 1 at -55 - 128 = -183 and row 4 at -567, so the last row
    // ends at -622, which matches RowsHeight.
    const float y = -size.y * 0.5f - static_cast<float>(index) * (size.y + kRowGap);
    engine::Button* button = UiParts::AddButton(engine, name, parent, {0.5f, 1.0f}, size, {0.0f, y},
                                                SocialTexts::Get(key), icon, color,
                                                std::move(onClick), rows.captionSize);
    // The log-in row passes true because FacebookLoginUI writes its caption on every update, and a
    // LocalizedUI on the same text would be a second writer.
    if (!ownCaption) LocalizedLabels::LocalizeChild(button->gameObject(), "Caption", key);
    return button;
}

}  // namespace

// Gives each manager an object of its own. The social manager is disabled within this same call,
// so whoever needs it must wait for the later step that enables it.
void SocialSettings::AddManagers(engine::Engine& engine) {
    auto* identity = engine.CreateObject("_PlayFabManager")->AddComponent<PlayFabManager>();
    identity->SetPlayfabTitle(SocialServiceSettings::Load().playFabTitleId);
    engine.CreateObject("_GooglePlayManager")->AddComponent<GooglePlayManager>();
    auto* achievements =
        engine.CreateObject("_AchievementManager")->AddComponent<AchievementManager>();
    achievements->achievementHelper = std::make_shared<AchievementHelper>();
    // Switched on by the start-up once the level manager is ready.
    engine.CreateObject("_SocialManager")->AddComponent<SocialManager>()->SetEnabled(false);
}

void SocialSettings::InstallLocalServices(engine::Engine& engine,
                                          const std::filesystem::path& dataDir,
                                          const ServiceSettings& settings, bool scripted,
                                          services::eventlog::TraceHook trace,
                                          services::share::LocalShareSheet::Deliver deliver) {
    // `trace` is copied here because the share sheet below needs it as well, while `deliver` has a
    // single user and is moved.
    services::social::SocialNetwork::Install(
        engine,
        std::make_shared<services::social::LocalSocialNetwork>(
            engine,
            services::social::LocalSocialSettings{
                .appId = settings.facebook.appId,
                .dataDir = dataDir,
                .openUrls = !scripted,
                .loginTexts =
                    [] {
                        // Built inside a function rather than once at installation, so each call
                        // reads the texts in the language active at that moment. The "continue as"
                        // text is passed with its [[name]] placeholder still in it.
                        return services::social::LoginScreenTexts{
                            .question = SocialTexts::Get("ui.social.loginscreen.question"),
                            .continueAs = SocialTexts::Get("ui.social.loginscreen.continueas"),
                            .permissions = SocialTexts::Get("ui.social.loginscreen.permissions"),
                            .accept = SocialTexts::Get("ui.social.loginscreen.accept"),
                            .cancel = SocialTexts::Get("ui.social.loginscreen.cancel"),
                            .askName = SocialTexts::Get("ui.social.loginscreen.askname")};
                    }},
            trace));
    using Delivery = services::share::LocalShareSheet::Delivery;
    // The report callback keeps a reference to `engine`, so the sheet must not report after the
    // engine is gone.
    services::share::ShareSheet::Install(engine, std::make_shared<services::share::LocalShareSheet>(
                                                     dataDir, trace,
                                                     [&engine](Delivery how, const std::string&) {
                                                         // A share sheet that took the text says so
                                                         // itself; a cancel says nothing.
                                                         if (how == Delivery::Copied)
                                                             ShowCopiedMessage(engine);
                                                         if (how == Delivery::Failed)
                                                             ShowShareFailedMessage(engine);
                                                     },
                                                     std::move(deliver)));
}

// Places the rows by the fixed indices 0 to 4. An added or removed row also needs the count in
// RowsHeight changed, or whatever is laid out from the returned height will overlap or leave a
// hole.
float SocialSettings::AddRows(engine::Engine& engine, SceneObject* parent,
                              const SettingsRows& rows) {
    // Created without a click handler, because the handler needs the component that can only be
    // added once the button exists.
    engine::Button* login = Row(engine, parent, rows, 0, "FacebookLoginButton", "ui.social.login",
                                kFacebookIcon, Palette::kFacebookButton, nullptr, true);
    auto* loginUI = login->gameObject()->AddComponent<FacebookLoginUI>();
    loginUI->caption = Caption(login);
    // Holds the component through a Ref, so a click that arrives after its removal is ignored
    // instead of reaching a dead object.
    login->onClick().AddListener([ref = engine::Ref<FacebookLoginUI>(loginUI)] {
        if (ref) ref->Clicked();
    });

    Row(engine, parent, rows, 1, "FacebookShareButton", "ui.social.facebookshare",
        kFacebookShareIcon, Palette::kFacebookButton, [&engine] {
            SocialManager* social = SocialManager::Instance();
            if (social == nullptr) return;
            social->ShareLinkOnFacebook(
                SocialTexts::Get("social.shareMessage"), [&engine](bool shared) {
                    // A post that did not go through is neither counted nor announced.
                    if (!shared) return;
                    AchievementInputs::GameShared("SocialNetwork");
                    ShowMessage(engine, kSharedMessageName, "ui.social.shared");
                });
        });

    engine::Button* share = Row(engine, parent, rows, 2, "ShareButton", "ui.social.share",
                                kShareIcon, Palette::kShareButton, nullptr);
    auto* shareUtils = share->gameObject()->AddComponent<ShareUtils>();
    share->onClick().AddListener([ref = engine::Ref<ShareUtils>(shareUtils)] {
        // While a share is still being processed, further clicks are dropped, so a double tap
        // doesn't start a second share.
        if (!ref || ref->isProcessing) return;
        // The achievement follows what the share sheet reports: shared or copied.
        ref->ShareText(
            Invite{.TitleText = Constants::APP_TITLE,
                   .MessageText = ShareHelper::kMessage,
                   .CallToActionText = "",
                   .DeepLinkUrl = SocialServiceSettings::Load().appDownloadUniversalLink},
            [](bool shared) {
                if (shared) AchievementInputs::GameShared("ShareSheet");
            });
    });

    Row(engine, parent, rows, 3, "LikeButton", "ui.social.like", kLikeIcon, Palette::kLikeButton,
        [] {
            // No result callback is given, so a like brings no message and no achievement from
            // here.
            if (SocialManager* social = SocialManager::Instance()) social->LikeOnFacebook(nullptr);
        });

    engine::Button* achievements =
        Row(engine, parent, rows, 4, "AchievementsButton", "ui.social.achievements",
            kAchievementsIcon, Palette::kAchievementsButton, nullptr);
    auto* achievementsUI = achievements->gameObject()->AddComponent<AchievementsUI>();
    // Set before the listener is added, so the component knows which list to show by the time its
    // button can be clicked.
    achievementsUI->showList = [&engine] { OpenAchievements(engine); };
    achievements->onClick().AddListener([ref = engine::Ref<AchievementsUI>(achievementsUI)] {
        if (ref) ref->AchievementsButtonClicked();
    });
    return RowsHeight(rows);
}

float SocialSettings::RowsHeight(const SettingsRows& rows) {
    const float height = rows.ButtonHeight(kRowHeight);
    // Five buttons and the four gaps between them, with no gap after the last. By default 4 * (110
    // + 18) + 110 = 622; with a smallest button height of 140 it is 4 * 158 + 140 = 772.
    return 4.0f * (height + kRowGap) + height;
}

SceneObject* SocialSettings::OpenAchievements(engine::Engine& engine) {
    return AchievementsPopUp::Open(engine);
}

void SocialSettings::ShowCopiedMessage(engine::Engine& engine) {
    ShowMessage(engine, kCopiedMessageName, "ui.social.copied");
}

void SocialSettings::ShowShareFailedMessage(engine::Engine& engine) {
    ShowMessage(engine, kFailedMessageName, "ui.social.copyfailed");
}

// Every call makes a new object, so messages shown in quick succession lie on top of each other
// and each leaves on its own timer. The text is read once, here, and doesn't follow a later change
// of language.
void SocialSettings::ShowMessage(engine::Engine& engine, const char* name, std::string_view key) {
    SceneObject* root = engine.CreateObject(name);
    root->AddComponent<engine::Canvas>()->SetSortingOrder(kMessageSortingOrder);
    // Keeps the message through a scene change, so one shown just before it still runs its full
    // time. FloatingMessage is then what removes it.
    engine.MarkPersistent(root);
    // Centred 300 above the bottom edge, the box covers heights 225 to 375, clear of a banner
    // strip 150 high. On a canvas 1080 wide it leaves 70 at each side.
    SceneObject* box =
        UiParts::Placed(engine, "Box", root, {0.5f, 0.0f}, {940.0f, 150.0f}, {0.0f, 300.0f});
    auto* message = root->AddComponent<FloatingMessage>();
    // Panel and label are filled in after the component is added. The routine reads them only
    // after its first wait of 1.6 seconds, and skips whichever is null.
    message->panel = UiParts::AddRoundedShape(box, "ShareMessageBox", {940.0f, 150.0f},
                                              Palette::kSocialMessage, 40.0f);
    // The message is drawn over the whole game, so its panel must let taps through to the controls
    // beneath it.
    message->panel->SetRaycastTarget(false);
    message->label = UiParts::AddLabel(UiParts::Stretched(engine, "Text", box),
                                       SocialTexts::Get(key), 44, engine::Color::White(), true);
}

}  // namespace tumblix

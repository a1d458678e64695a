// The window's branded frame from "dbconfig.dat", the vendor's pages, and the
// live update.
#include <QApplication>
#include <QTimer>
#include <chrono>
#include <random>

#include "controls/AlignLayout.h"
#include "controls/LinkLabel.h"
#include "controls/Panel.h"
#include "gif/qt/TGIFAnimator.h"
#include "gif/qt/TImageControl.h"
#include "platform/AppFolder.h"
#include "platform/FileSystem.h"
#include "shell/Configuration.h"
#include "shell/OpenUrl.h"
#include "skin/TskData.h"
#include "skin/qt/QtText.h"
#include "ui/BannerPicture.h"
#include "ui/FMain.h"
#include "ui/MainUpdateHost.h"

namespace {

// Any uniform choice reseeded at each start will do.
std::mt19937 SeededFromClock() {
  // Mixes the steady and system clock counts by XOR and truncates the result to the engine's seed
  // type.
  return std::mt19937(static_cast<std::mt19937::result_type>(
      std::chrono::steady_clock::now().time_since_epoch().count() ^
      std::chrono::system_clock::now().time_since_epoch().count()));
}

}  // namespace

void TfrmMain::LoadConfig() {
  std::mt19937 random = SeededFromClock();
  // Without a configuration the window stays as it was.
  const std::optional<TConfiguration> config = ReadConfiguration(random);
  if (!config) return;

  setWindowTitle(ToQ(WindowTitle(windowTitle().toStdString(), config->AppName)));
  // An empty affiliate ID in the configuration keeps the one already held.
  if (!config->AffiliateID.empty()) AffiliateID = config->AffiliateID;

  if (config->Banner) {
    BannerURL = config->Banner->Url;
    BannerPath = config->Banner->Path;
  }
  // The hand cursor appears only when there is an address, since both click handlers do nothing
  // without one.
  if (!BannerURL.empty()) {
    imgBanner->setCursor(Qt::PointingHandCursor);
    gifBanner->setCursor(Qt::PointingHandCursor);
  }
  ApplyBanner(BannerPath, config->Banner ? config->Banner->Position : 0);

  Link1URL = config->Link1.Url;
  Link1Name = config->Link1.Name;
  Link2URL = config->Link2.Url;
  Link2Name = config->Link2.Name;
  lblLink1URL->setText(ToQ(Link1Name));
  lblLink1URL->URL = Link1URL;
  lblLink2URL->setText(ToQ(Link2Name));
  lblLink2URL->URL = Link2URL;
  // Arranged now so the auto-sized link labels take the widths of their new captions.
  ArrangeNow(panLinks);

  const std::string skin_file = platform::AppFolder() + "dbskin.dat";
  if (platform::FileExists(skin_file)) skData1->LoadFromCompressedFile(skin_file);

  if (!config->IconPath.empty()) IconPath = config->IconPath;
  ApplyIcon();
}

// Shows the chosen banner's picture, read straight from "dbimg<k>.dat": its
// configured name picks the decoder, and no file is renamed for it.
void TfrmMain::ApplyBanner(const std::string& banner_path, int position) {
  auto* window_layout = static_cast<TAlignLayout*>(layout());
  // A position of 0 or less names no picture file.
  const std::string picture_file = position > 0 ? BannerPictureFile(position) : std::string();
  if (banner_path.empty() || !platform::FileExists(picture_file)) {
    panBanner->hide();
    ArrangeNow(this);
    return;
  }
  // A picture that fails to load leaves no empty strip behind; the error
  // goes on to the user.
  struct HideUnlessShown {
    QWidget* panel;
    bool shown = false;
    ~HideUnlessShown() {
      if (!shown) panel->hide();
    }
  } guard{panBanner};

  const std::string decoder_name = BannerDecoderName(banner_path);
  int picture_height = 0;
  if (IsGifBanner(decoder_name)) {
    gifBanner->show();
    imgBanner->hide();
    gifBanner->Image().LoadFile(picture_file);
    picture_height = gifBanner->height();
  } else {
    gifBanner->hide();
    imgBanner->show();
    const std::optional<QPixmap> picture = LoadStillPicture(picture_file, PictureExtension(BannerTemporaryPath(banner_path)));
    if (!picture) {
      ArrangeNow(this);
      return;  // a metafile: no decoder here, so no banner
    }
    imgBanner->SetPicture(*picture);
    picture_height = imgBanner->height();
  }
  // Set only once a picture is in, so any later return hides the panel through the guard.
  guard.shown = true;
  // The strip is the picture's height plus 10: a 55-pixel picture gives 65, the design height.
  window_layout->SetExtent(panBanner, picture_height + 10);
  ArrangeNow(this);
}

void TfrmMain::ApplyIcon() {
  // With no icon path or no icon file, the current window icon stays.
  if (IconPath.empty()) return;
  const std::string icon_file = IconFile(IconPath);
  if (platform::FileExists(icon_file)) QApplication::setWindowIcon(LoadIconFile(icon_file));
}

void TfrmMain::imgBannerClick() {
  if (!BannerURL.empty()) OpenUrl(BannerURL);
}

void TfrmMain::gifBannerClick() {
  if (!BannerURL.empty()) OpenUrl(BannerURL);
}

// The affiliate ID from the configuration, if one was given, goes into the address.
void TfrmMain::btnMakeMoneyClick() { OpenUrl(MakeMoneyAddress(AffiliateID)); }

void TfrmMain::btnHelpClick() { OpenUrl(HelpAddress()); }

void TfrmMain::Timer2Timer() {
  // Stopped first, so each start of Timer2 brings one silent check.
  Timer2->stop();
  CheckForUpdate(true);
}

void TfrmMain::btnUpdateClick() { CheckForUpdate(false); }

void TfrmMain::CheckForUpdate(bool Silent) {
  // The host and the check are made on first use, silent or not, and kept for every later check.
  if (!update_check_) {
    update_host_ = std::make_unique<TMainUpdateHost>(*this, closing_);
    update_check_ = std::make_unique<update::TUpdateCheck>(*update_host_, UpdateBaseUrl, UpdateTimeLimits);
  }
  update_check_->CheckForUpdate(Silent);
}

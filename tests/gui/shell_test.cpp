// The branded frame as the window applies it from "dbconfig.dat", and the
// pages its buttons and banner open.
#include <QApplication>
#include <QTest>
#include <filesystem>
#include <set>

#include "VendorAddresses.h"
#include "controls/Button.h"
#include "controls/LinkLabel.h"
#include "controls/Panel.h"
#include "controls/TreeView.h"
#include "gif/qt/TGIFAnimator.h"
#include "gif/qt/TImageControl.h"
#include "gui/MainWindowFixture.h"
#include "platform/FileSystem.h"
#include "skin/TskData.h"
#include "support/ScopedEnvironment.h"
#include "ui/BannerPicture.h"

namespace guitest {
namespace {

// Reads one of the example branding files from the source tree, so a test can copy real picture,
// skin and icon bytes into its temporary folder.
std::string BrandingFile(const std::string& name) {
  return platform::ReadWholeFile(std::string(TARVIK_SOURCE_DIR "/examples/branding/") + name);
}

// Adds two things to the main window fixture: a writer for the configuration file, and stub
// programs standing in for the browser and the default link handler.
class ShellTest : public MainWindowTest {
 protected:
  // The text becomes one [Settings] section. Every key in settings must end with its own CRLF, and
  // this must run before Open, because the window reads dbconfig.dat while it starts.
  void Configure(const std::string& settings) { folder.Write("dbconfig.dat", "[Settings]\r\n" + settings); }

  // A browser that records the arguments it was started with.
  const TArgvRecorder& UseStubBrowser() {
    // The stub sits inside the temporary folder.
    browser_ = std::make_unique<TArgvRecorder>(folder.Path() / "browser");
    // With BROWSER naming the stub, every page the window sends to the browser lands in the stub's
    // log.
    environment_.Set("BROWSER", browser_->Path().string());
    return *browser_;
  }
  // xdg-open, the default handler of link labels, recording its arguments.
  const TArgvRecorder& UseStubDefaultHandler() {
    std::filesystem::create_directories(folder.Path() / "bin");
    handler_ = std::make_unique<TArgvRecorder>(folder.Path() / "bin" / "xdg-open");
    // Putting bin first on PATH makes this stub the xdg-open found before any other.
    environment_.PrependPath((folder.Path() / "bin").string());
    return *handler_;
  }

 private:
  // Declared before the recorders, so it is destroyed after them: the stubs go first, and then the
  // environment is restored.
  ScopedEnvironment environment_;
  std::unique_ptr<TArgvRecorder> browser_, handler_;
};

// dbskin.dat is written but no dbconfig.dat is, so the skin stays "Modern" and the banner panel
// keeps its height of 65.
TEST_F(ShellTest, WithoutConfigurationTheStoredFrameStays) {
  folder.Write("dbskin.dat", BrandingFile("dbskin.dat"));
  Open();
  EXPECT_EQ(window->windowTitle(), "Project Tarvik");
  EXPECT_TRUE(window->panBanner->isVisible());
  EXPECT_EQ(window->panBanner->height(), 65);
  EXPECT_EQ(window->skData1->SkinInfo().SkinName, "Modern") << "the skin file needs the configuration file";
}

TEST_F(ShellTest, AnimatedBannerLinksTitleAndSkin) {
  // Link1 and Link3 are set but Link2 is not. Both given links still reach the two labels, and the
  // captions are checked as a set because their order is not fixed.
  Configure(
      "AppName=Marketing Planner\r\nAfiliateID=partner42\r\n"
      "BannerPath1=D:\\ads\\Spring.GIF\r\nBannerURL1=http://www.example.com/spring\r\n"
      "Link1URL=http://a.test/\r\nLink1Name=Forum\r\nLink3URL=http://c.test/\r\nLink3Name=News\r\n");
  // The GIF bytes are stored as dbimg1.dat. The configured path only names the kind of picture,
  // through its extension.
  folder.Write("dbimg1.dat", BrandingFile("dbimg1.dat"));
  folder.Write("dbskin.dat", BrandingFile("dbskin.dat"));
  Open();
  // The title is AppName followed by " v1.02".
  EXPECT_EQ(window->windowTitle(), "Marketing Planner v1.02");
  EXPECT_EQ(window->AffiliateID, "partner42");
  EXPECT_TRUE(window->gifBanner->isVisible());
  EXPECT_FALSE(window->imgBanner->isVisible());
  EXPECT_EQ(window->gifBanner->size(), QSize(468, 60)) << "the animator takes the GIF's logical screen";
  EXPECT_EQ(window->panBanner->height(), 70);
  EXPECT_EQ(window->gifBanner->cursor().shape(), Qt::PointingHandCursor);
  // The animator is centred in the panel. With a panel width of 772, x = 386 - 234 = 152, and y =
  // 35 - 30 = 5.
  EXPECT_EQ(window->gifBanner->pos(), QPoint(772 / 2 - 468 / 2, 70 / 2 - 60 / 2));
  const std::set<QString> captions{window->lblLink1URL->text(), window->lblLink2URL->text()};
  EXPECT_EQ(captions, (std::set<QString>{"Forum", "News"}));
  EXPECT_NE(window->lblLink1URL->URL, window->lblLink2URL->URL);
  EXPECT_EQ(window->skData1->SkinInfo().SkinName, "Ember");
  EXPECT_TRUE(folder.Exists("dbimg1.dat"));
  EXPECT_FALSE(folder.Exists("Spring.GIF")) << "no file is renamed to load the banner";
}

TEST_F(ShellTest, StillJpegBannerWithoutLinkKeepsTheArrow) {
  // Only BannerPath2 is configured, yet the picture is still read from dbimg1.dat. With no
  // AppName, the title falls back to the default name.
  Configure("BannerPath2=C:\\Artwork\\summer.JPG\r\n");
  folder.Write("dbimg1.dat", BrandingFile("dbimg2.dat"));
  Open();
  EXPECT_EQ(window->windowTitle(), "Project Tarvik v1.02");
  EXPECT_TRUE(window->imgBanner->isVisible());
  EXPECT_FALSE(window->gifBanner->isVisible());
  EXPECT_EQ(window->imgBanner->size(), QSize(468, 60));
  EXPECT_EQ(window->panBanner->height(), 70);
  // With no banner URL, the picture keeps the plain arrow cursor.
  EXPECT_NE(window->imgBanner->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(window->lblLink1URL->text(), "");
  EXPECT_EQ(window->lblLink2URL->URL, "");
}

TEST_F(ShellTest, MissingPictureOrMetafileHidesTheBannerQuietly) {
  // No dbimg1.dat exists, so the panel is hidden and no box is armed for a message.
  Configure("BannerPath1=missing.gif\r\nLink1URL=http://a.test/\r\nLink1Name=Forum\r\n");
  Open();
  EXPECT_FALSE(window->panBanner->isVisible());
  // The window is destroyed so the next Open builds a fresh one from the rewritten configuration.
  window.reset();

  Configure("BannerPath1=ad.wmf\r\nLink1URL=http://a.test/\r\nLink1Name=Forum\r\n");
  folder.Write("dbimg1.dat", "metafile bytes");
  Open();
  EXPECT_FALSE(window->panBanner->isVisible());
  EXPECT_EQ(window->lblLink1URL->text(), "Forum") << "the rest of the configuration goes on";
}

TEST_F(ShellTest, UnknownPictureExtensionIsReportedAsWritten) {
  Configure("BannerPath1=C:\\Ads\\ad.PNG\r\nLink1URL=http://a.test/\r\nLink1Name=Forum\r\n");
  folder.Write("dbimg1.dat", "png bytes");
  // The answer is armed before Open because the box comes up during start-up. seen keeps its
  // caption and text.
  TModalDriver::TSeenBox seen;
  driver.AnswerBox(true, &seen);
  Open();
  // Gives the event loop time to show and answer the box.
  QTest::qWait(50);
  EXPECT_EQ(seen.caption, "Information");
  EXPECT_EQ(seen.text, "Unknown picture file extension (.PNG)");
  EXPECT_FALSE(window->panBanner->isVisible());
  EXPECT_TRUE(window->tvwMain->isEnabled()) << "start-up goes on";
}

// Needs no window. A loaded picture is checked by its size. An extension the loader does not take
// gives an empty result, and broken bitmap data throws.
TEST(StillPictures, BitmapsIconsAndDamagedData) {
  TTempAppFolder folder;
  QImage image(30, 20, QImage::Format_RGB32);
  image.fill(Qt::red);
  const std::string bmp = (folder.Path() / "a.bmp").string();
  const std::string ico = (folder.Path() / "a.ico").string();
  ASSERT_TRUE(image.save(QString::fromStdString(bmp), "BMP"));
  ASSERT_TRUE(image.save(QString::fromStdString(ico), "ICO"));
  EXPECT_EQ(LoadStillPicture(bmp, "bmp")->size(), QSize(30, 20));
  EXPECT_EQ(LoadStillPicture(ico, "ico")->size(), QSize(30, 20));
  EXPECT_FALSE(LoadStillPicture(bmp, "emf").has_value());
  // "BM" begins the file like a bitmap, but the rest is not one.
  folder.Write("bad.bmp", "BM not really");
  try {
    LoadStillPicture((folder.Path() / "bad.bmp").string(), "bmp");
    // Reached only if the load did not throw.
    FAIL();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Bitmap image is not valid");
  }
}

// Each launch adds one line to the stub's log, in click order.
TEST_F(ShellTest, ButtonsAndBannerOpenTheirPages) {
  const TArgvRecorder& browser = UseStubBrowser();
  Configure("AfiliateID=partner42\r\nBannerPath1=a.gif\r\nBannerURL1=http://banner.test/offer\r\n");
  folder.Write("dbimg1.dat", BrandingFile("dbimg1.dat"));
  Open();
  // The vendor's site is a build setting.
  const std::string site = TARVIK_VENDOR_SITE;
  Click(window->btnMakeMoney);
  // The make-money button opens the site followed by the affiliate id.
  EXPECT_EQ(browser.Log(1), site + "partner42\n");
  Click(window->btnHelp);
  // Help opens the site followed by "tarvikhelp".
  EXPECT_EQ(browser.Log(2), site + "partner42\n" + site + "tarvikhelp\n");
  // Clicking the animated banner opens BannerURL1 exactly as configured.
  QTest::mouseClick(window->gifBanner, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(browser.Log(3), site + "partner42\n" + site + "tarvikhelp\nhttp://banner.test/offer\n");
}

TEST_F(ShellTest, LinkLabelsOpenTheirAddressWithTheDefaultHandler) {
  const TArgvRecorder& browser = UseStubBrowser();
  const TArgvRecorder& handler = UseStubDefaultHandler();
  // Only Link2 is set. Its address holds a space, and the space must arrive inside one argument.
  Configure("Link2URL=http://forum.test/a b\r\nLink2Name=Our forum\r\n");
  Open();
  // The first label takes the first configured link even though its number is 2. The second label
  // is left without an address.
  ASSERT_EQ(window->lblLink1URL->text(), "Our forum");
  ASSERT_EQ(window->lblLink2URL->URL, "");
  // The blank label first: it must start nothing, so the one line that
  // arrives is the other label's.
  Click(window->lblLink2URL);
  Click(window->lblLink1URL);
  EXPECT_EQ(handler.Log(1), "http://forum.test/a b\n");
  // Reading the log again after a wait shows that no late launch came from the blank label.
  QTest::qWait(100);
  EXPECT_EQ(handler.Log(1), "http://forum.test/a b\n");
  EXPECT_EQ(browser.Log(0), "") << "not through the browser";
}

TEST_F(ShellTest, ApplicationIconFromTheConfiguredIconFile) {
  // The icon is cleared first, so a non-null icon can only come from this Open.
  QApplication::setWindowIcon(QIcon());
  Configure("IconPath=C:\\Icons\\planner.ico\r\n");
  folder.Write("planner.ico", BrandingFile("planner.ico"));
  Open();
  const QIcon icon = QApplication::windowIcon();
  EXPECT_FALSE(icon.isNull());
  EXPECT_FALSE(icon.availableSizes().isEmpty());
  window.reset();

  // A missing icon changes nothing and says nothing.
  Configure("IconPath=C:\\Icons\\gone.ico\r\n");
  Open();
  // An equal cache key means the application icon was not replaced.
  EXPECT_EQ(QApplication::windowIcon().cacheKey(), icon.cacheKey());
  // Clears the icon again, so later tests in the process do not inherit it.
  QApplication::setWindowIcon(QIcon());
}

}  // namespace
}  // namespace guitest

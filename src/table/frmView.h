#pragma once
// The main window: the painted table, the prompt and the status line.
#include <QHash>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "core/game_clock.h"
#include "rules/score_pad.h"
#include "table/clsAnimate.h"
#include "table/qt_table_access.h"
#include "table/qt_table_pictures.h"
#include "table/table_contents.h"

#include <string>
#include <utility>

class ProgramFolder;
struct MenuRequest;

class frmView : public QWidget, public AnimationSurface, public AccessSource {
    Q_OBJECT
public:
    explicit frmView(const ProgramFolder& folder, QWidget* parent = nullptr);
    ~frmView() override;

    bool IsCloseRequested() const { return m_closeRequested; }
    // The clock paints are timed on (their cost sets the flights' pace); the host's.
    void SetClock(GameClock& clock) { m_clock = &clock; }
    void SetMenusEnabled(bool enabled) { m_menusEnabled = enabled; }
    bool MenusEnabled() const { return m_menusEnabled; }
    void SetPrompt(const QString& text);
    // A note that the game is not being saved, across the top of the table until
    // a save succeeds (an empty text takes it away); the status line's texts come
    // and go beneath it.
    void SetSaveWarning(const QString& text);
    QString SaveWarning() const { return m_saveWarning; }
    QRect SaveWarningRect() const { return m_saveWarningRect; }
    // flgContrast lights the strip up until the pace delay has passed.
    void SetStatus(const QString& text, bool flgContrast = false);
    bool IsStatusHighlighted() const { return m_statusHighlighted; }
    // The message log's scroll strip is held and repeating.
    bool IsChatScrollRepeating() const { return m_chatScrollTimer->isActive(); }
    QString Prompt() const { return m_prompt; }
    // The table as a screen reader is told it, gathered as the game stands now.
    std::vector<AccessItem> AccessItems() const override;
    QString Status() const { return m_status; }
    // The status bar (option VS) holds the status strip and, beside it, the music playing.
    bool IsStatusBarShown() const;
    int StatusBarHeight() const { return IsStatusBarShown() ? kStatusHeight : 0; }
    // What the second strip shows: "NOW PLAYING: " and the title, or nothing.
    QString NowPlaying() const;
    // Where the boxed status label was last painted (empty when it was not).
    QRect StatusLabelRect() const { return m_statusLabelRect; }
    // Where the coach's hint balloon was last painted (empty when it was not), the
    // point its tail reaches, and the text it showed.
    QRect HintBalloonRect() const { return m_hintRect; }
    QPoint HintBalloonTip() const { return m_hintTip; }
    QString HintBalloonCaption() const { return m_hintText; }
    // Where the knock limit's figures and the deal's number were last painted.
    QRect KnockLimitRect() const { return m_knockLimitRect; }
    QRect DealNumberRect() const { return m_dealNumberRect; }
    // Where a seat's tag (the count of its cards, or "D") was last laid out; empty when not shown.
    QRect SeatTagRect(int seat) const;
    // The free square inside the knocker's ring, for a knocker drawn in `knocker`.
    static QRect KnockLimitHole(const QRect& knocker);
    void RefreshTable();
    void ShowHandOver();
    // The felt picture the table is painted with (null when none was found).
    const QPixmap& Felt() const { return m_pics.Table(); }
    // Faces are loaded afresh at the next paint (a portrait changed).
    void ForgetFaces() {
        m_pics.ForgetFaces();
        RefreshTable();
    }

    // ---- Drawing the table ----
    // Loads every picture the options name and scales them for the table; when
    // the frame cannot be found at all, offers to reset to the defaults.
    bool LoadPictures();
    // Repaints a rectangle of the table only (with a margin for shadows), from the back-buffer.
    void RefreshRegion(const QRect& r);
    // Repaints South's hand only, as after a mouse move over it.
    void RefreshSouthHand();
    // A dialog stands over the table: the table is darkened under it.
    void SetScreenDimmed(bool dimmed);
    bool IsScreenDimmed() const override { return m_screenDimmed; }
    // While the hand-score window shows this hand, the hands lie as their melds.
    void SetHandScoreShown(bool shown);
    bool IsHandScoreShown() const { return m_handScoreShown; }
    // Moves the result window into the free band between the open hands, centred
    // on the table (it stays centred over the window when the band is too small).
    void PlaceResultWindow(QWidget& window) const;
    // The whole table into the back-buffer, from the cached background and the
    // contents gathered for it.
    void PaintForm(QPainter& p);
    // Card 0..54 face up, -2 the back, -1 an outline; tint black is none. Drawn at
    // the card size and with the effects of the last repaint's contents.
    void DrawCard(QPainter& p, int card, int x, int y, bool flgShadow, QColor tint = Qt::black, int opacity = 255);
    // A brass button of size 1 (tall) to 12 (mini) with its caption centred; a width
    // above 0 stretches the picture to it.
    void DrawBrassButton(QPainter& p, int x, int y, const QString& caption, int size, const QFont& font, int width = 0, int height = 0);
    int GetBrassButtonWidth(int size) const;
    int GetBrassButtonHeight(int size) const;
    // The small button size (5 to 9) that fits a caption.
    int SmallBrassSizeFor(const QString& caption) const;
    // Counts one paint of the given length; from the 25th paint on, an average of
    // 120 ms or more switches the costly effects off, then the card animations.
    void PaintWatchdog(qint64 nanos);

    // ---- Animations (frmView_animate.cpp) ----
    // While a card or a pie flies, the window shows the back buffer: the table as it
    // was when the flight began, with the moving objects drawn over it.
    AnimationConditions Conditions() const override;
    bool CanAnimate() const override;
    double AveragePaintMs() const override;
    int FrameIntervalMs() const override;
    void PictureSize(const std::string& name, int& width, int& height) const override;
    void BeginAnimating() override;
    void DrawAnimationFrame(const anim::AnimRecord& record, const anim::Rect& dirty, const anim::Rect& object, bool drawObject) override;
    void DrawSplat(const std::string& picture, int x, int y) override;
    void EndAnimating() override;
    bool IsShowingAnimation() const { return m_animating; }
    // The back buffer as it stands (null when nothing flies).
    const QPixmap& AnimationBuffer() const { return m_animFrame; }

public slots:
    void BringToFront();

signals:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;
    bool focusNextPrevChild(bool) override { return false; }   // Tab belongs to the table

private:
    void RebuildBackground();
    // Composes the parts of the back-buffer in region from the table's state now.
    void ComposeFrame(const QRegion& region);
    // A picture in black of the shape of a masked picture, for its shadow.
    const QPixmap& MaskShadow(const std::string& name);
    // Hands the balloon's place to the indicator before a click is judged.
    void SyncPrompt();
    // Opens the pop-up menu a click or key asked for, and runs the item chosen.
    void OpenRequestedMenu();
    // The main window's own keys (Ctrl+N, Ctrl+H, ...); true when the key was one.
    bool CommandKey(QKeyEvent* e);
    void UpdateCursor();
    // The card being carried to the discard pile, under the pointer.
    void DrawCarriedCard(QPainter& p);
    // Hands the window size to the layout in the game objects (table size, seats, piles, pad).
    void UpdateLayout();
    // ---- Drawing the table (frmView_paint*.cpp) ----
    // The painters draw what the presenters hand them (table_contents.h, score_pad.h);
    // the table's contents are gathered once at the start of every full repaint.
    TableViewFacts ViewFacts() const;
    void DrawShadow(QPainter& p, const QRectF& r, int depth, qreal roundness);
    static QColor WashColour(CardWash wash);
    void DrawTableCard(QPainter& p, const TableCard& c);
    void DrawCardRing(QPainter& p, const CardRing& ring);
    void DrawHand(QPainter& p, const HandContents& hand);
    void DrawPlayerFrame(QPainter& p, const FaceFrame& frame);
    void DrawSeat(QPainter& p, const SeatContents& seat);
    void DrawStock(QPainter& p, const PileContents& piles);
    void DrawCut(QPainter& p);
    void DrawScorePad(QPainter& p, const ScorePadContents& pad);
    void DrawChat(QPainter& p, const clsChat::View& chat);
    QFont ChatFont() const;
    void DrawIndicator(QPainter& p, const TurnArrow& arrow);
    void DrawPromptAndStatus(QPainter& p);
    void DrawHintBalloon(QPainter& p, const HintBalloon& hint);
    void DrawSaveWarning(QPainter& p);
    void DrawDimmer(QPainter& p);
    QFont TableFont(qreal points, bool bold = false, const QString& family = QString()) const;
    // The tag box that fits a seat's tag (the dealer's "D", the cards held).
    std::pair<int, int> TagBox(const std::string& tag) const;
    bool Playout() const { return m_contents.playout; }
    bool ShadowsOn() const { return m_contents.shadows; }
    // Tells the person and puts the characters back to the defaults.
    void ResetMissingFaces(const std::string& name);

    TablePictures m_pics;
    TableContents m_contents;   // as gathered for the last repaint
    bool m_picturesLoaded = false;
    bool m_handScoreShown = false;
    bool m_screenDimmed = false;
    bool m_faceResetAsked = false;
    QHash<QString, QPixmap> m_shadows;   // soft shadows by size
    GameClock* m_clock = &SteadyClock();
    qint64 m_watchNanos = 0;
    int m_watchPaints = 0;
    int m_watchTotalPaints = 0;
    QPixmap m_background;   // the table as painted at the current size
    QPixmap m_frame;        // the back-buffer every paint is composed in
    QPixmap m_animFrame;    // the table with the flying objects, shown while animating
    bool m_animating = false;
    QTimer* m_animTimer = nullptr;
    QHash<QString, QPixmap> m_silhouettes;
    QHash<QString, QPixmap> m_pictures;
    QRect m_promptRect;     // where the prompt balloon was last painted
    QRect m_statusLabelRect;
    QRect m_hintRect;       // where the coach's balloon was last painted
    QPoint m_hintTip;
    QString m_hintText;
    QRect m_knockLimitRect;
    QRect m_dealNumberRect;
    QString m_prompt;
    QString m_saveWarning;
    QRect m_saveWarningRect;
    QString m_status;
    bool m_statusHighlighted = false;
    QPoint m_pointer;   // where the pointer was last seen over the table
    QTimer* m_statusTimer = nullptr;
    QTimer* m_chatScrollTimer = nullptr;
    bool m_menusEnabled = false;
    bool m_closeRequested = false;
    std::string m_accessFocus;   // the card the reader was last drawn to
    static constexpr int kStatusHeight = 24;
};

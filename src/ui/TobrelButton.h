#pragma once
// The program's own push button: a picture, a word-wrapped caption or both,
// a second picture while the pointer is over it, a sound when the pointer
// enters and when the mouse clicks it, an optional web or mail address
// opened after every click, and one of three looks: plain (no border at
// rest, optionally a thin raised one, sunken while pressed), etched
// (BorderEdged: a groove with a raised bevel on hover or focus) and XP (a
// flat frame with coloured hover and pressed backgrounds).
//
// The whole face is painted into an image by Refresh() and shown in one
// step. Qt's own members stand for the container's: isEnabled/setEnabled
// (Enabled), font/setFont (Font), cursor/setCursor (MousePointer and
// MouseIcon), winId (hwnd), setDefault (the window's default button:
// a dialog delivers Enter to it). setCancel makes Escape in its window
// click it.
//
// Colours are 32-bit values (ColoresOle, system colours with the top bit
// set) or QColor. Pictures are QPixmap; a null pixmap is no picture.
//
// Events: Click (also Qt's clicked), MouseDown, MouseMove, MouseUp,
// MouseIn, MouseOut, KeyDown, KeyPress, KeyUp.

#include "ui/DibujoTobrelButton.h"

#include <QImage>
#include <QPixmap>
#include <QPushButton>

#include <functional>

class QShortcut;

namespace brv {

class TobrelButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int PicturePosition READ PicturePosition WRITE setPicturePosition)
    Q_PROPERTY(QPixmap Picture READ Picture WRITE setPicture)
    Q_PROPERTY(QPixmap PictureHover READ PictureHover WRITE setPictureHover)
    Q_PROPERTY(int PictureWidth READ PictureWidth WRITE setPictureWidth)
    Q_PROPERTY(int PictureHeight READ PictureHeight WRITE setPictureHeight)
    Q_PROPERTY(int PictureSize READ PictureSize WRITE setPictureSize)
    Q_PROPERTY(bool ShowBorderOnFocus READ ShowBorderOnFocus WRITE setShowBorderOnFocus)
    Q_PROPERTY(bool ShowFocusRect READ ShowFocusRect WRITE setShowFocusRect)
    Q_PROPERTY(bool RAISED READ RAISED WRITE setRAISED)
    Q_PROPERTY(bool BorderEdged READ BorderEdged WRITE setBorderEdged)
    Q_PROPERTY(QString url READ url WRITE setUrl)
    Q_PROPERTY(bool XPStyle READ XPStyle WRITE setXPStyle)
    Q_PROPERTY(bool XPDefaultColors READ XPDefaultColors WRITE setXPDefaultColors)
    Q_PROPERTY(quint32 XPColor_Pressed READ XPColor_Pressed WRITE setXPColor_Pressed)
    Q_PROPERTY(quint32 XPColor_Hover READ XPColor_Hover WRITE setXPColor_Hover)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(QString SoundOver READ SoundOver WRITE setSoundOver)
    Q_PROPERTY(QString SoundClick READ SoundClick WRITE setSoundClick)
    Q_PROPERTY(bool Cancel READ Cancel WRITE setCancel)
    Q_PROPERTY(QString Version READ Version WRITE setVersion)

public:
    // The caption defaults to the object's name, as a newly placed button
    // shows its own name.
    explicit TobrelButton(QWidget* parent = nullptr, const QString& nombre = QString());
    ~TobrelButton() override;

    QString Caption() const { return caption_; }
    void setCaption(const QString& v);
    int PicturePosition() const { return picturePosition_; }
    void setPicturePosition(int v);
    // The picture shown now: the hover picture while the pointer is over
    // the button. Assigning sets the picture shown when it is not.
    QPixmap Picture() const { return currentPicture_; }
    void setPicture(const QPixmap& v);
    QPixmap PictureHover() const { return pictureHover_; }
    void setPictureHover(const QPixmap& v) { pictureHover_ = v; }
    int PictureWidth() const { return pictureWidth_; }
    void setPictureWidth(int v);
    int PictureHeight() const { return pictureHeight_; }
    void setPictureHeight(int v);
    // 0: 16 by 16; 1: 32 by 32; 2: the picture's own size; other values
    // keep PictureWidth and PictureHeight.
    int PictureSize() const { return pictureSize_; }
    void setPictureSize(int v);
    bool ShowBorderOnFocus() const { return showBorderOnFocus_; }
    void setShowBorderOnFocus(bool v);
    bool ShowFocusRect() const { return showFocusRect_; }
    void setShowFocusRect(bool v);
    // Shown at the next redraw.
    bool RAISED() const { return raised_; }
    void setRAISED(bool v) { raised_ = v; }
    bool BorderEdged() const { return borderEdged_; }
    void setBorderEdged(bool v);
    QString url() const { return url_; }
    void setUrl(const QString& v) { url_ = v; }
    bool XPStyle() const { return xpStyle_; }
    void setXPStyle(bool v);
    bool XPDefaultColors() const { return xpDefaultColors_; }
    void setXPDefaultColors(bool v) { xpDefaultColors_ = v; }
    quint32 XPColor_Pressed() const { return xpColorPressed_; }
    void setXPColor_Pressed(quint32 v) { xpColorPressed_ = v; }
    quint32 XPColor_Hover() const { return xpColorHover_; }
    void setXPColor_Hover(quint32 v) { xpColorHover_ = v; }
    quint32 BackColor() const { return backColor_; }
    void setBackColor(quint32 v);
    void setBackColor(const QColor& v) { setBackColor(OleDesdeColor(v)); }
    quint32 ForeColor() const { return foreColor_; }
    void setForeColor(quint32 v);
    void setForeColor(const QColor& v) { setForeColor(OleDesdeColor(v)); }
    QString SoundOver() const { return soundOver_; }
    void setSoundOver(const QString& v) { soundOver_ = v; }
    QString SoundClick() const { return soundClick_; }
    void setSoundClick(const QString& v) { soundClick_ = v; }
    // Escape anywhere in the button's window clicks it.
    bool Cancel() const { return cancel_; }
    void setCancel(bool v);
    QString Version() const;
    void setVersion(const QString&) {}

    // Colours and layout recomputed and the whole face repainted.
    void Refresh();
    // Opens url: a "mailto:" address (exactly so spelt) with the mail
    // program, any other web address with the browser. Only web and mail
    // addresses are opened; the button never starts a program or a file.
    void GoToURL();
    // Keeps the components of the colour at the face's top-left pixel.
    void ConvertRGB();

    // State, as the drawing reads it.
    bool HasFocus() const { return hasFocus_; }
    bool IsPressed() const { return isPressed_; }
    bool IsHovering() const { return isHovering_; }
    const DisposicionTobrel& Disposicion() const { return disposicion_; }
    ComponentesResaltado Componentes() const { return componentes_; }
    // The painted face.
    const QImage& Cara() const { return cara_; }

    // Properties read from a stored description, each missing one taking
    // its default; "Enabled" has none, so a description without it gives a
    // disabled button. Then redraws.
    void LeerPropiedades(const QVariantMap& p);
    // The properties that differ from their defaults ("Enabled" always).
    QVariantMap GuardarPropiedades() const;

    // Plays a sound file by name, at once and without waiting. The program
    // has no sound output (Qt Multimedia is not part of it), so the player
    // does nothing unless one is installed; tests install one to hear what
    // the button asks for.
    using ReproductorSonido = std::function<void(const QString& fichero)>;
    static void EstablecerReproductorSonido(ReproductorSonido r);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void Click();
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPointF pos);
    void MouseMove(Qt::MouseButtons Button, Qt::KeyboardModifiers Shift, QPointF pos);
    void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPointF pos);
    // The pointer entered the button.
    void MouseIn(Qt::KeyboardModifiers Shift);
    // The pointer left; Shift is that of the last mouse press.
    void MouseOut(Qt::KeyboardModifiers Shift);
    void KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void KeyPress(const QString& KeyAscii);
    void KeyUp(int KeyCode, Qt::KeyboardModifiers Shift);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void alHacerClic();
    void pulsar(Qt::MouseButton boton, Qt::KeyboardModifiers shift, QPointF pos);
    void empezarHover(Qt::KeyboardModifiers shift);
    void terminarHover();
    bool dentro(QPointF pos) const;
    void tocar(const QString& sonido) const;
    void pintarCara();
    QSize medirTexto(int anchoMaximo) const;
    void ajustarCancelar();

    QString caption_;
    int picturePosition_ = 1;
    QPixmap normalPicture_;
    QPixmap currentPicture_;
    QPixmap pictureHover_;
    int pictureWidth_ = 32;
    int pictureHeight_ = 32;
    int pictureSize_ = 1;
    bool showBorderOnFocus_ = false;
    bool showFocusRect_ = false;
    bool raised_ = false;
    bool borderEdged_ = false;
    QString url_;
    bool xpStyle_ = false;
    bool xpDefaultColors_ = false;
    quint32 xpColorPressed_ = ColoresOle::LuzBoton;
    quint32 xpColorHover_ = ColoresOle::Luz3D;
    quint32 backColor_ = ColoresOle::CaraBoton;
    quint32 foreColor_ = ColoresOle::TextoBoton;
    QString soundOver_ = QStringLiteral("over.wav");
    QString soundClick_ = QStringLiteral("click.wav");
    bool cancel_ = false;
    QShortcut* atajoCancelar_ = nullptr;

    bool hasFocus_ = false;
    bool isPressed_ = false;
    bool isHovering_ = false;
    bool keyHeld_ = false;
    Qt::MouseButton lastButton_ = Qt::NoButton;
    Qt::KeyboardModifiers lastShift_;
    QPointF lastPos_;

    ComponentesResaltado componentes_;
    DisposicionTobrel disposicion_;
    QImage cara_;
};

} // namespace brv

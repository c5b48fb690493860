// The picture button driven headless: hover, press, release, keys, focus,
// the default and cancel roles, its address and sounds, and its face painted
// in each style.

#include "ui/TobrelButton.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace brv;

namespace {

// Sends synthetic events straight to a button in a shown window and checks what comes back:
// signals caught by spies, sounds collected by a substitute player, and pixels read from the image
// of its face. The fixture builds a new window and button for each test, with a fixed palette
// whose colours tell which role painted a pixel. Tests set properties, play the input through the
// fixture's helpers and then read state, layout or pixels. The sound player belongs to the class
// and not to one button, so it is installed before each test and removed after it. The dialog test
// stands apart from the fixture because it needs real keyboard focus.
const QColor kCara(192, 192, 192);
const QColor kLuz(255, 255, 255);
const QColor kLuz3D(224, 224, 224);
const QColor kSombra(128, 128, 128);
const QColor kSombraOscura(64, 64, 64);

// Pins the colours so that the pixel checks do not follow the system's theme. The greys 64, 128,
// 192, 224 and 255 lie at least 31 apart, so no two roles can be confused.
QPalette paletaPrueba()
{
    QPalette p;
    p.setColor(QPalette::Button, kCara);
    p.setColor(QPalette::ButtonText, Qt::black);
    p.setColor(QPalette::Light, kLuz);
    p.setColor(QPalette::Midlight, kLuz3D);
    p.setColor(QPalette::Dark, kSombra);
    p.setColor(QPalette::Shadow, kSombraOscura);
    p.setColor(QPalette::Highlight, QColor(0, 80, 160));
    p.setColor(QPalette::HighlightedText, QColor(250, 250, 250));
    return p;
}

// The default of 32 by 32 equals the button's default picture size, so such a picture fits without
// scaling and keeps its flat colour up to the edges.
QPixmap llena(QColor c, int w = 32, int h = 32)
{
    QPixmap p(w, h);
    p.fill(c);
    return p;
}

// Collects the addresses the desktop is asked to open.
class Direcciones : public QObject {
    Q_OBJECT
public:
    QList<QUrl> abiertas;
public Q_SLOTS:
    // Has to be a slot taking a QUrl: QDesktopServices::setUrlHandler() finds it by the name
    // "abrir" through the meta-object.
    void abrir(const QUrl& u) { abiertas << u; }
};

// The button is a child of ventana, which deletes it, so a test must leave boton pointing to a
// button that is still alive. sonidos keeps the names of the played files in order.
class BotonImagen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ventana.resize(240, 120);
        boton = new TobrelButton(&ventana, QStringLiteral("TobrelButton1"));
        boton->setPalette(paletaPrueba());
        boton->setGeometry(10, 10, 120, 50);
        ventana.show();
        TobrelButton::EstablecerReproductorSonido([this](const QString& f) { sonidos << f; });
    }
    // The player captures this fixture and, being set on the class, would outlive it; left in
    // place, the next sound would be added to a destroyed list.
    void TearDown() override { TobrelButton::EstablecerReproductorSonido({}); }

    // pos is in the button's own coordinates and may lie outside it, as {300, 20} does, because
    // the event goes to the button directly and not through the window system.
    void enviarRaton(QEvent::Type tipo, QPoint pos, Qt::MouseButton b = Qt::LeftButton,
                     Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Qt reports the buttons held after the event: the one just pressed for a press, none once
        // it is released. A move is sent here as one with no button held.
        const Qt::MouseButtons estado = tipo == QEvent::MouseButtonRelease || tipo == QEvent::MouseMove
                                            ? Qt::MouseButtons()
                                            : Qt::MouseButtons(b);
        QMouseEvent e(tipo, QPointF(pos), QPointF(boton->mapToGlobal(pos)),
                      tipo == QEvent::MouseMove ? Qt::NoButton : b, estado, m);
        QApplication::sendEvent(boton, &e);
    }
    // The pointer's arrival is played as a move and not as an Enter event, so the first move
    // inside has to start the hover.
    void entrar(QPoint pos = {20, 20}) { enviarRaton(QEvent::MouseMove, pos); }
    void salir()
    {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(boton, &e);
    }
    void tecla(QEvent::Type tipo, int k, bool repeticion = false)
    {
        // Only the space bar carries text here; a test that needs the text of another key builds
        // its own event.
        QKeyEvent e(tipo, k, Qt::NoModifier, k == Qt::Key_Space ? QStringLiteral(" ") : QString(), repeticion);
        QApplication::sendEvent(boton, &e);
    }
    // Reads the image handed over by Cara(), so the tests need neither a screen grab nor a turn of
    // the event loop to see the current look.
    QColor pixel(int x, int y) const { return QColor(boton->Cara().pixel(x, y)); }

    QWidget ventana;
    TobrelButton* boton = nullptr;
    QStringList sonidos;
};

} // namespace

TEST_F(BotonImagen, NewButtonShowsItsOwnNameAndDefaults)
{
    EXPECT_EQ(boton->Caption(), QStringLiteral("TobrelButton1"));
    EXPECT_EQ(boton->PicturePosition(), 1);
    EXPECT_EQ(boton->PictureWidth(), 32);
    EXPECT_EQ(boton->PictureHeight(), 32);
    EXPECT_EQ(boton->BackColor(), ColoresOle::CaraBoton);
    EXPECT_EQ(boton->ForeColor(), ColoresOle::TextoBoton);
    EXPECT_EQ(boton->XPColor_Pressed(), ColoresOle::LuzBoton);
    EXPECT_EQ(boton->XPColor_Hover(), ColoresOle::Luz3D);
    EXPECT_EQ(boton->SoundOver(), QStringLiteral("over.wav"));
    EXPECT_EQ(boton->SoundClick(), QStringLiteral("click.wav"));
    EXPECT_TRUE(boton->Picture().isNull());
    const QString version = boton->Version();
    // Setting the version is accepted but changes nothing.
    boton->setVersion(QStringLiteral("9.9"));
    EXPECT_EQ(boton->Version(), version);
}

TEST_F(BotonImagen, HoverEntersOnceShowsTheHoverPictureAndLeaves)
{
    boton->setCaption(QStringLiteral("Ok"));
    boton->setPicture(llena(Qt::green));
    boton->setPictureHover(llena(Qt::blue));
    QSignalSpy dentro(boton, &TobrelButton::MouseIn);
    QSignalSpy fuera(boton, &TobrelButton::MouseOut);
    QSignalSpy movido(boton, &TobrelButton::MouseMove);

    entrar({20, 20});
    // The second move inside adds only a MouseMove: the hover has already begun, so neither its
    // signal nor its sound is repeated.
    entrar({30, 25});
    EXPECT_TRUE(boton->IsHovering());
    EXPECT_EQ(dentro.count(), 1);
    EXPECT_EQ(movido.count(), 2);
    EXPECT_EQ(sonidos, QStringList{QStringLiteral("over.wav")});
    // Picture() gives the picture on show, not the one assigned as normal: blue during the hover,
    // green again after it.
    EXPECT_EQ(boton->Picture().toImage().pixelColor(0, 0), QColor(Qt::blue));
    const auto& r = boton->Disposicion().PictureRect;
    EXPECT_EQ(pixel(r.Left + 5, r.Top + 5), QColor(Qt::blue));

    // Shift of the last press, not of the moment of leaving.
    enviarRaton(QEvent::MouseButtonPress, {20, 20}, Qt::RightButton, Qt::ShiftModifier);
    // This release carries no modifier, so a button that remembered the latest event instead of
    // the latest press would report none on leaving.
    enviarRaton(QEvent::MouseButtonRelease, {20, 20}, Qt::RightButton);
    salir();
    EXPECT_FALSE(boton->IsHovering());
    ASSERT_EQ(fuera.count(), 1);
    EXPECT_EQ(fuera.at(0).at(0).value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
    EXPECT_EQ(boton->Picture().toImage().pixelColor(0, 0), QColor(Qt::green));

    // Moving out while the mouse is held also ends the hover.
    entrar();
    // 500 is beyond the button's width of 120, so the move alone has to end the hover, with no
    // Leave event. The second MouseIn counted below is from the re-entry just before.
    enviarRaton(QEvent::MouseMove, {500, 20});
    EXPECT_FALSE(boton->IsHovering());
    EXPECT_EQ(dentro.count(), 2);
}

TEST_F(BotonImagen, WithoutHoverPictureThePictureStays)
{
    boton->setPicture(llena(Qt::green));
    entrar();
    EXPECT_EQ(boton->Picture().toImage().pixelColor(0, 0), QColor(Qt::green));
    // A picture assigned while hovering shows at once and stays.
    boton->setPicture(llena(Qt::red));
    salir();
    EXPECT_EQ(boton->Picture().toImage().pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(BotonImagen, CaptionOnlyButtonKeepsItsLayoutOnHover)
{
    // No picture and no hover picture: the caption must not make room for
    // a picture that is not there when the pointer comes and goes.
    boton->setCaption(QStringLiteral("Salir"));
    // A copy and not a reference, so that it keeps the old values if the layout is worked out
    // again.
    const RectPx antes = boton->Disposicion().CaptionRect;
    entrar();
    EXPECT_EQ(boton->Disposicion().CaptionRect, antes);
    salir();
    EXPECT_EQ(boton->Disposicion().CaptionRect, antes);
    EXPECT_TRUE(boton->Picture().isNull());
}

TEST_F(BotonImagen, PressAndReleaseInsideClicksOnceWithItsSound)
{
    QSignalSpy clic(boton, &TobrelButton::Click);
    QSignalSpy abajo(boton, &TobrelButton::MouseDown);
    QSignalSpy arriba(boton, &TobrelButton::MouseUp);
    enviarRaton(QEvent::MouseButtonPress, {20, 20});
    EXPECT_TRUE(boton->IsPressed());
    EXPECT_EQ(abajo.count(), 1);
    // The click waits for the release; the press alone reports only MouseDown.
    EXPECT_EQ(clic.count(), 0);
    enviarRaton(QEvent::MouseButtonRelease, {20, 20});
    EXPECT_FALSE(boton->IsPressed());
    EXPECT_EQ(clic.count(), 1);
    EXPECT_EQ(arriba.count(), 1);
    // There is no over.wav because no move came before the press, and a press does not set off the
    // hover sound.
    EXPECT_EQ(sonidos, QStringList{QStringLiteral("click.wav")});
}

TEST_F(BotonImagen, ReleaseOutsideOrRightButtonGivesNoClick)
{
    QSignalSpy clic(boton, &TobrelButton::Click);
    QSignalSpy arriba(boton, &TobrelButton::MouseUp);

    enviarRaton(QEvent::MouseButtonPress, {20, 20});
    // 300 is well past the width of 120. The click is lost, but MouseUp still arrives, with the
    // outside position as its third argument.
    enviarRaton(QEvent::MouseButtonRelease, {300, 20});
    EXPECT_EQ(clic.count(), 0);
    ASSERT_EQ(arriba.count(), 1);
    EXPECT_EQ(arriba.at(0).at(2).toPointF(), QPointF(300, 20));

    // The right button reports its down and up to the host but neither sinks the button nor clicks
    // it.
    enviarRaton(QEvent::MouseButtonPress, {20, 20}, Qt::RightButton);
    EXPECT_FALSE(boton->IsPressed());
    enviarRaton(QEvent::MouseButtonRelease, {20, 20}, Qt::RightButton);
    EXPECT_EQ(clic.count(), 0);
    EXPECT_EQ(arriba.count(), 2);
    EXPECT_TRUE(sonidos.isEmpty());

    // The middle button presses and clicks like the left one.
    enviarRaton(QEvent::MouseButtonPress, {20, 20}, Qt::MiddleButton);
    EXPECT_TRUE(boton->IsPressed());
    enviarRaton(QEvent::MouseButtonRelease, {20, 20}, Qt::MiddleButton);
    EXPECT_EQ(clic.count(), 1);
}

TEST_F(BotonImagen, DoubleClickClicksTwiceReplayingTheFirstPress)
{
    QSignalSpy clic(boton, &TobrelButton::Click);
    QSignalSpy abajo(boton, &TobrelButton::MouseDown);
    enviarRaton(QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton, Qt::ControlModifier);
    enviarRaton(QEvent::MouseButtonRelease, {20, 20});
    // Qt sends a double click in place of the second press. The button reports it as one more
    // MouseDown, but with the arguments of the first press: Control and (20, 20), not an empty
    // modifier and (25, 22).
    enviarRaton(QEvent::MouseButtonDblClick, {25, 22});
    enviarRaton(QEvent::MouseButtonRelease, {25, 22});
    EXPECT_EQ(clic.count(), 2);
    ASSERT_EQ(abajo.count(), 2);
    EXPECT_EQ(abajo.at(1).at(1).value<Qt::KeyboardModifiers>(), Qt::ControlModifier);
    EXPECT_EQ(abajo.at(1).at(2).toPointF(), QPointF(20, 20));
}

TEST_F(BotonImagen, PressedAwayIsDrawnReleasedAndPressedAgainOnReturn)
{
    boton->setCaption(QStringLiteral("Ok"));
    boton->setPicture(llena(Qt::green));
    entrar();
    enviarRaton(QEvent::MouseButtonPress, {20, 20});
    // The layout keeps the position at rest and only the drawing shifts, so the same rectangle
    // serves for both looks: its top left pixel shows the face when pressed and the picture when
    // released.
    const auto r = boton->Disposicion().PictureRect;
    // Pressed: the picture one pixel right and down.
    EXPECT_EQ(pixel(r.Left, r.Top), kCara);
    EXPECT_EQ(pixel(r.Right, r.Bottom), QColor(Qt::green));
    // Leaving changes the look but not the press, so coming back sinks the button again without a
    // new press.
    salir();
    EXPECT_TRUE(boton->IsPressed());
    EXPECT_EQ(pixel(r.Left, r.Top), QColor(Qt::green));
    entrar();
    EXPECT_EQ(pixel(r.Left, r.Top), kCara);
}

TEST_F(BotonImagen, DisabledButtonTakesNoInputAndLooksDisabled)
{
    boton->setPicture(llena(Qt::green));
    boton->setCaption(QStringLiteral("Salir"));
    boton->setEnabled(false);
    QSignalSpy clic(boton, &TobrelButton::Click);
    // sendEvent() delivers to a disabled widget too, so the refusal has to come from the button's
    // own event handling.
    enviarRaton(QEvent::MouseButtonPress, {20, 20});
    enviarRaton(QEvent::MouseButtonRelease, {20, 20});
    tecla(QEvent::KeyPress, Qt::Key_Return);
    EXPECT_EQ(clic.count(), 0);
    EXPECT_FALSE(boton->IsPressed());

    // The picture loses its colour; the caption is in button shadow with a
    // highlight copy, never in the text colour.
    const auto r = boton->Disposicion().PictureRect;
    const QColor c = pixel((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    EXPECT_NE(c, QColor(Qt::green));
    // Pure green has 255 between its green and red channels; less than 40 allows a slight tint but
    // no real colour.
    EXPECT_LT(std::abs(c.red() - c.green()), 40);
    const auto t = boton->Disposicion().CaptionRect;
    bool sombra = false;
    bool negro = false;
    // Some pixel must be darker than 192 - 30 = 162, as the shadow grey of 128 is, and none darker
    // than 128 - 20 = 108, where the black of the text colour would fall. The margins leave room
    // for smoothed letter edges.
    for (int y = t.Top; y <= t.Bottom; ++y)
        for (int x = t.Left; x <= t.Right; ++x) {
            const int gris = pixel(x, y).lightness();
            sombra |= gris < kCara.lightness() - 30;
            negro |= gris < kSombra.lightness() - 20;
        }
    EXPECT_TRUE(sombra);
    EXPECT_FALSE(negro);
}

TEST_F(BotonImagen, SpaceClicksOnTheWayDownAndRepeatsNothing)
{
    QSignalSpy clic(boton, &TobrelButton::Click);
    tecla(QEvent::KeyPress, Qt::Key_Space);
    EXPECT_EQ(clic.count(), 1);
    EXPECT_TRUE(boton->IsPressed());
    // A key held down arrives as release and press pairs flagged as repeats. Such a pair must
    // neither let the button up nor click again.
    tecla(QEvent::KeyRelease, Qt::Key_Space, true);
    tecla(QEvent::KeyPress, Qt::Key_Space, true);
    EXPECT_EQ(clic.count(), 1);
    tecla(QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_FALSE(boton->IsPressed());
    EXPECT_EQ(clic.count(), 1);

    // Return also clicks on the way down, and its repeat is ignored: three events add one click, 1
    // + 1 = 2.
    tecla(QEvent::KeyPress, Qt::Key_Return);
    tecla(QEvent::KeyPress, Qt::Key_Return, true);
    tecla(QEvent::KeyRelease, Qt::Key_Return);
    EXPECT_EQ(clic.count(), 2);
    EXPECT_TRUE(sonidos.isEmpty()); // keyboard clicks are silent
}

TEST_F(BotonImagen, KeyEventsReachTheHost)
{
    QSignalSpy abajo(boton, &TobrelButton::KeyDown);
    QSignalSpy caracter(boton, &TobrelButton::KeyPress);
    QSignalSpy arriba(boton, &TobrelButton::KeyUp);
    // Built by hand because tecla() would send this key without text, and the KeyPress signal
    // reports the text typed.
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(boton, &a);
    QKeyEvent b(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(boton, &b);
    ASSERT_EQ(abajo.count(), 1);
    EXPECT_EQ(abajo.at(0).at(0).toInt(), int(Qt::Key_A));
    ASSERT_EQ(caracter.count(), 1);
    EXPECT_EQ(caracter.at(0).at(0).toString(), QStringLiteral("a"));
    EXPECT_EQ(arriba.count(), 1);
}

TEST_F(BotonImagen, LosingTheFocusReleasesThePress)
{
    boton->setFocus();
    // The focus events are sent directly, so the test does not depend on the platform activating
    // the window.
    QFocusEvent entra(QEvent::FocusIn);
    QApplication::sendEvent(boton, &entra);
    EXPECT_TRUE(boton->HasFocus());
    tecla(QEvent::KeyPress, Qt::Key_Space);
    EXPECT_TRUE(boton->IsPressed());
    // Once the focus has gone, the release of the space bar goes to another widget, so the button
    // has to let go here or it would stay down.
    QFocusEvent sale(QEvent::FocusOut);
    QApplication::sendEvent(boton, &sale);
    EXPECT_FALSE(boton->HasFocus());
    EXPECT_FALSE(boton->IsPressed());
}

TEST_F(BotonImagen, AddressesOpenOnlyAsWebOrMail)
{
    Direcciones d;
    // The handlers stand in for the desktop, so nothing is really opened. "file" is caught as
    // well, so that a path opened by mistake would appear in the list.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &d, "abrir");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &d, "abrir");
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &d, "abrir");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &d, "abrir");
    struct Caso {
        const char* url;
        const char* abierta; // "" when nothing opens
    };
    const Caso casos[] = {
        {"https://www.ejemplo.es/", "https://www.ejemplo.es/"},
        {"www.ejemplo.es", "http://www.ejemplo.es"},
        {"mailto:salon@ejemplo.es", "mailto:salon@ejemplo.es"},
        {"MAILTO:salon@ejemplo.es", "mailto:salon@ejemplo.es"},
        {"/usr/bin/xterm", ""},
        {"", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.url);
        d.abiertas.clear();
        boton->setUrl(QString::fromUtf8(c.url));
        boton->click();
        if (*c.abierta) {
            ASSERT_EQ(d.abiertas.size(), 1);
            EXPECT_EQ(d.abiertas.at(0), QUrl(QString::fromUtf8(c.abierta)));
        } else {
            EXPECT_TRUE(d.abiertas.isEmpty());
        }
    }
    // The handlers are registered for the whole application while d lives only in this test, so
    // they are taken off before it goes.
    for (const char* e : {"http", "https", "mailto", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromUtf8(e));
}

TEST_F(BotonImagen, EmptyHoverSoundIsSilentButClickStillSounds)
{
    // An empty name means silence; it does not fall back to the default over.wav.
    boton->setSoundOver(QString());
    entrar();
    enviarRaton(QEvent::MouseButtonPress, {20, 20});
    enviarRaton(QEvent::MouseButtonRelease, {20, 20});
    EXPECT_EQ(sonidos, QStringList{QStringLiteral("click.wav")});
}

TEST_F(BotonImagen, PictureSizeAndMinimumSize)
{
    boton->setPicture(llena(Qt::green, 20, 12));
    struct Caso {
        int tamano;
        int w;
        int h;
    };
    boton->setPictureWidth(50);
    boton->setPictureHeight(40);
    // The order of the rows matters, as size 3 keeps whatever measures are in force. First it
    // leaves the 50 by 40 just set; sizes 0 and 1 give fixed squares and 2 takes the picture's own
    // 20 by 12. Going back to 3 then stays at 20 by 12 and does not bring back 50 by 40.
    const Caso casos[] = {{3, 50, 40}, {0, 16, 16}, {1, 32, 32}, {2, 20, 12}, {3, 20, 12}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tamano);
        boton->setPictureSize(c.tamano);
        EXPECT_EQ(boton->PictureWidth(), c.w);
        EXPECT_EQ(boton->PictureHeight(), c.h);
    }
    // With size 2 a new picture brings its own size.
    boton->setPictureSize(2);
    boton->setPicture(llena(Qt::red, 24, 8));
    EXPECT_EQ(boton->PictureWidth(), 24);
    EXPECT_EQ(boton->PictureHeight(), 8);

    // Both sides are below the minimum of 10, and each is raised to it.
    boton->resize(5, 4);
    EXPECT_EQ(boton->size(), QSize(10, 10));
}

TEST_F(BotonImagen, StoredPropertiesWithDefaults)
{
    TobrelButton guardado(&ventana, QStringLiteral("TobrelButton2"));
    // With nothing stored, the caption falls back to the button's own name, but a missing
    // "Enabled" counts as false. A saved map therefore has to carry that key even for an enabled
    // button.
    guardado.LeerPropiedades({});
    EXPECT_FALSE(guardado.isEnabled()); // no "Enabled" key
    EXPECT_EQ(guardado.Caption(), QStringLiteral("TobrelButton2"));

    boton->setCaption(QStringLiteral("&Aceptar"));
    boton->setBorderEdged(true);
    boton->setBackColor(QColor(10, 20, 30));
    boton->setSoundOver(QString());
    boton->setUrl(QStringLiteral("https://www.ejemplo.es/"));
    QVariantMap p = boton->GuardarPropiedades();
    // Values still at their default are left out of the map; "Enabled" is the exception and is
    // written when true.
    EXPECT_FALSE(p.contains(QStringLiteral("PicturePosition")));
    EXPECT_FALSE(p.contains(QStringLiteral("Font")));
    // Saved from a disabled window, the button itself is still enabled.
    ventana.setEnabled(false);
    EXPECT_EQ(boton->GuardarPropiedades().value(QStringLiteral("Enabled")), QVariant(true));
    ventana.setEnabled(true);
    QFont letra = boton->font();
    letra.setBold(true);
    boton->setFont(letra);
    // Saved again now that the font differs from the default, so this map carries the "Font" that
    // the first one lacked.
    p = boton->GuardarPropiedades();
    EXPECT_EQ(p.value(QStringLiteral("Enabled")), QVariant(true));

    guardado.LeerPropiedades(p);
    EXPECT_TRUE(guardado.isEnabled());
    EXPECT_EQ(guardado.Caption(), QStringLiteral("&Aceptar"));
    EXPECT_TRUE(guardado.BorderEdged());
    // An OLE colour holds blue in the high byte and red in the low one: 30, 20, 10 are 1E, 14, 0A.
    EXPECT_EQ(guardado.BackColor(), 0x001E140Au);
    // The empty sound is stored as a value of its own. Were it dropped as missing, over.wav would
    // come back, just as the untouched click sound returns to its default.
    EXPECT_EQ(guardado.SoundOver(), QString());
    EXPECT_EQ(guardado.SoundClick(), QStringLiteral("click.wav"));
    EXPECT_EQ(guardado.url(), QStringLiteral("https://www.ejemplo.es/"));
    EXPECT_TRUE(guardado.font().bold());
}

TEST(BotonImagenVentana, DefaultButtonTakesEnterAndCancelButtonEscape)
{
    QDialog dialogo;
    auto* texto = new QLineEdit(&dialogo);
    auto* aceptar = new TobrelButton(&dialogo, QStringLiteral("btnAceptar"));
    auto* cancelar = new TobrelButton(&dialogo, QStringLiteral("btnCancelar"));
    aceptar->setGeometry(0, 30, 80, 30);
    cancelar->setGeometry(90, 30, 80, 30);
    aceptar->setDefault(true);
    cancelar->setCancel(true);
    dialogo.show();
    // Keyboard focus exists only in an active window, so the test waits for activation before it
    // gives the focus to the line edit.
    QApplication::setActiveWindow(&dialogo);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));
    texto->setFocus();

    QSignalSpy clicAceptar(aceptar, &TobrelButton::Click);
    QSignalSpy clicCancelar(cancelar, &TobrelButton::Click);
    // The keys go to the line edit, which has the focus; they must still end as clicks on buttons
    // that do not have it.
    QTest::keyClick(texto, Qt::Key_Return);
    EXPECT_EQ(clicAceptar.count(), 1);
    QTest::keyClick(texto, Qt::Key_Escape);
    EXPECT_EQ(clicCancelar.count(), 1);
    // Escape normally rejects a QDialog. With a cancel button it only clicks that button, and
    // closing is left to whoever handles the click.
    EXPECT_TRUE(dialogo.isVisible());

    // The default button carries its frame: the outer bottom row in 3-D
    // dark shadow, the one above in button shadow.
    const QPalette& p = aceptar->palette();
    const int h = aceptar->height();
    EXPECT_EQ(aceptar->Cara().pixel(10, h - 1), p.color(QPalette::Shadow).rgb());
    EXPECT_EQ(aceptar->Cara().pixel(10, h - 2), p.color(QPalette::Dark).rgb());
}

// The face in each style: colours of the frame rows and of the background.
TEST_F(BotonImagen, FaceOfEachStyle)
{
    boton->setCaption(QString());
    const int W = boton->width();
    const int H = boton->height();
    struct Fila {
        int x;
        int y;
        QColor color;
    };
    struct Caso {
        const char* nombre;
        std::function<void(TobrelButton&)> preparar;
        QList<Fila> puntos;
    };
    const QColor xpEncima(0, 200, 0);
    // Most points sit at 10 along an edge, away from the corners, where two sides of a bevel meet
    // and either colour could win. Rows counted from H - 1 and columns from W - 1 are the bottom
    // and right edges.
    const Caso casos[] = {
        {"plain at rest: no frame", [](TobrelButton&) {}, {{10, 0, kCara}, {10, H - 1, kCara}}},
        {"plain raised", [](TobrelButton& b) { b.setRAISED(true); b.Refresh(); },
         {{10, 0, kLuz}, {0, 10, kLuz}, {10, H - 1, kSombra}, {W - 1, 10, kSombra}}},
        {"plain pressed: sunken",
         [this](TobrelButton&) { enviarRaton(QEvent::MouseButtonPress, {20, 20}); },
         {{10, 0, kSombraOscura}, {10, 1, kSombra}, {10, H - 1, kLuz}, {W - 1, 10, kLuz}}},
        {"etched at rest: groove", [](TobrelButton& b) { b.setBorderEdged(true); },
         {{10, 0, kSombra}, {10, 1, kLuz}, {10, H - 2, kSombra}, {10, H - 1, kLuz}}},
        {"etched on hover: raised bevel inside",
         [this](TobrelButton& b) { b.setBorderEdged(true); entrar(); },
         {{10, 0, kSombraOscura}, {10, 2, kLuz}, {2, 10, kLuz}}},
        {"XP at rest: highlight frame on the back colour",
         [](TobrelButton& b) { b.setBackColor(QColor(240, 240, 200)); b.setXPStyle(true); },
         {{10, 0, kLuz}, {W / 2, 2, QColor(240, 240, 200)}}},
        {"XP on hover: hover colour and frame in the text colour",
         [this, xpEncima](TobrelButton& b) {
             b.setXPStyle(true);
             // This property takes the OLE number, so the colour is converted first;
             // setForeColor() takes the QColor itself.
             b.setXPColor_Hover(OleDesdeColor(xpEncima));
             b.setForeColor(QColor(0, 0, 255));
             entrar();
         },
         {{10, 0, QColor(0, 0, 255)}, {W / 2, 2, xpEncima}}},
        {"focus rectangle", [](TobrelButton& b) {
             // The two points below are neighbours on the top row of the rectangle, one in the
             // text colour and one in the face colour, which shows that the line is dotted.
             b.setShowFocusRect(true);
             b.setForeColor(QColor(255, 0, 0));
             QFocusEvent f(QEvent::FocusIn);
             QApplication::sendEvent(&b, &f);
         },
         {{2, 2, QColor(255, 0, 0)}, {3, 2, kCara}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case gets a new button, so a press, a hover or a style set by one does not carry
        // over to the next.
        auto* b = new TobrelButton(&ventana, QStringLiteral("b"));
        b->setPalette(paletaPrueba());
        b->setGeometry(10, 10, W, H);
        // A new button shows its name as caption, and its letters could cover a sampled point.
        b->setCaption(QString());
        // The helpers and pixel() work on the boton member, so the new button takes its place
        // while the case runs. The second swap puts the fixture's button back, and the delete then
        // removes only the one made for this case.
        std::swap(b, boton);
        c.preparar(*boton);
        for (const Fila& f : c.puntos)
            EXPECT_EQ(pixel(f.x, f.y), f.color) << "at " << f.x << "," << f.y;
        std::swap(b, boton);
        delete b;
    }
}

TEST_F(BotonImagen, PictureAndCaptionPlacedSideBySide)
{
    boton->setCaption(QStringLiteral("Cobrar"));
    boton->setForeColor(QColor(255, 0, 0));
    boton->setPicture(llena(Qt::green));
    const int W = boton->width();
    const auto& d = boton->Disposicion();
    const int TW = d.CaptionRect.Right - d.CaptionRect.Left;
    // Picture, gap and caption are centred as one block between margins of 4. The 36 is the
    // picture's 32 plus the gap of 4; with W = 120 and a caption 40 wide, the picture would start
    // at 4 + (112 - 76) / 2 = 22.
    EXPECT_EQ(d.PictureRect.Left, 4 + ((W - 8) - (36 + TW)) / 2);
    EXPECT_EQ(d.CaptionRect.Left, d.PictureRect.Right + 4);
    EXPECT_EQ(pixel(d.PictureRect.Left + 1, d.PictureRect.Top + 1), QColor(Qt::green));

    // Red text only inside the caption's rectangle.
    int rojos = 0;
    for (int y = 0; y < boton->height(); ++y)
        for (int x = 0; x < W; ++x) {
            const QColor c = pixel(x, y);
            // Counts only strong red. A smoothed edge, half red and half face, comes to about
            // (223, 96, 96) and is passed over.
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80) {
                ++rojos;
                EXPECT_GE(x, d.CaptionRect.Left);
                EXPECT_LE(x, d.CaptionRect.Right);
            }
        }
    // Without this, a caption that was not drawn at all would pass the loop unnoticed.
    EXPECT_GT(rojos, 0);
}

TEST_F(BotonImagen, LongCaptionWrapsInsideTheButton)
{
    boton->setCaption(QStringLiteral("Imprimir el cierre de caja completo"));
    const auto& d = boton->Disposicion();
    EXPECT_GE(d.CaptionRect.Left, d.InnerRect.Left);
    EXPECT_LE(d.CaptionRect.Right, d.InnerRect.Right);
    // Higher than one line of the font, so the text was broken into lines and not merely squeezed
    // between the sides.
    EXPECT_GT(d.CaptionRect.Bottom - d.CaptionRect.Top, QFontMetrics(boton->font()).height());
}

#include "test_TobrelButton.moc"

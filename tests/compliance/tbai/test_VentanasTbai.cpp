// The TicketBAI windows offscreen: the settings window's endpoints per
// territory and mode, what it stores and keeps, its tax codes, certificate
// list and sealed password; the submission history of a document with its
// answers, its record's state and the repair commands against a loopback
// tax office; the LROE batches listed and read back; each drawn at 1024×768.

#include "ApoyoTbai.h"
#include "apoyo/ServidorTls.h"
#include "compliance/facturae/Face.h"
#include "compliance/tbai/AlmacenTbai.h"
#include "compliance/tbai/EnvioTbai.h"
#include "compliance/tbai/LogicaHistoricoTbai.h"
#include "compliance/tbai/LoteLroe.h"
#include "compliance/tbai/VentanasTbai.h"
#include "compliance/tbai/frmFacElectrCon.h"
#include "compliance/tbai/frmTbaiHistorico.h"
#include "compliance/tbai/frmtbaiLore.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "platform/firma/Certificado.h"
#include "platform/settings/Configuracion.h"
#include "schema/Pasos.h"
#include "schema/ClasesDocumento.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace brv;
using pruebas::ConEmpresaTbai;

namespace {

// An accepted answer that names its record and carries no validation results. Tests put it
// straight into the answer log through respuesta(); the loopback server answers with
// kAceptadaEnvio instead.
const QByteArray kAceptada =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><T:TicketBaiResponse xmlns:T=\"urn:ticketbai:emision\"><Salida>"
    "<IdentificadorTBAI>TBAI-B12345678-150324-XYZ-111</IdentificadorTBAI><FechaRecepcion>15-03-2024 10:31:00"
    "</FechaRecepcion><Estado>00</Estado><Descripcion>Recibido</Descripcion></Salida></T:TicketBaiResponse>";
// What the loopback office answers a send: accepted, naming no record (the
// identifier is optional in the answer; one naming another record accepts
// nothing, as the emission tests show).
const QByteArray kAceptadaEnvio =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><T:TicketBaiResponse xmlns:T=\"urn:ticketbai:emision\"><Salida>"
    "<FechaRecepcion>15-03-2024 10:31:00</FechaRecepcion><Estado>00</Estado><Descripcion>Recibido</Descripcion>"
    "</Salida></T:TicketBaiResponse>";
// A rejected answer with two validation results, 005 and 012, which the history window shows as
// two grid rows. Its reception time, 11:00:00, differs from the 10:31:00 of kAceptada, so the
// entries of a list can be told apart by their text. The accents are UTF-8 bytes, which
// respuesta() decodes with fromUtf8.
const QByteArray kRechazada =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><T:TicketBaiResponse xmlns:T=\"urn:ticketbai:emision\"><Salida>"
    "<IdentificadorTBAI>TBAI-B12345678-150324-XYZ-111</IdentificadorTBAI><FechaRecepcion>15-03-2024 11:00:00"
    "</FechaRecepcion><Estado>01</Estado><Descripcion>Rechazado</Descripcion><ResultadosValidacion><Codigo>005"
    "</Codigo><Descripcion>No cumple el esquema</Descripcion></ResultadosValidacion><ResultadosValidacion><Codigo>"
    "012</Codigo><Descripcion>Firma no válida</Descripcion></ResultadosValidacion></Salida></T:TicketBaiResponse>";
// These are raw header lines, each ended by CRLF, because the LROE verdict travels in the headers
// and the body stays empty. The LROE window turns them into its fields: the type into
// txtDescripcion, the identifier into txtIdentificador and the date, unchanged, into TxtFecha.
const QByteArray kLroeCorrecto = "eus-bizkaia-n3-tipo-respuesta: Correcto\r\neus-bizkaia-n3-identificativo: "
                                 "LROE-7731\r\nDate: Fri, 15 Mar 2024 09:30:02 GMT\r\n";

// Reads the stored setting itself, past any window, so a test can tell what was saved from what a
// box merely shows.
QString ajusteDe(const char* seccion, const char* clave)
{
    return LeerConfiguracion(QString::fromLatin1(seccion), QString::fromLatin1(clave));
}

// Lists the entries in their order, including a placeholder such as "Seleccione", so expected
// lists must name it too.
QStringList entradas(const QComboBox* c)
{
    QStringList r;
    for (int i = 0; i < c->count(); ++i)
        r << c->itemText(i);
    return r;
}

// A cell without an item reads as an empty string. QTableWidget also gives a null item for a row
// that does not exist, so such a row would come back as blanks; tests check rowCount() before they
// rely on a row.
QStringList fila(const QTableWidget* t, int f)
{
    QStringList r;
    for (int c = 0; c < t->columnCount(); ++c)
        r << (t->item(f, c) ? t->item(f, c)->text() : QString());
    return r;
}

// The window laid out as the program shows it, on a 1024×768 screen: it
// must fit, and BRV_CAPTURAS names a folder to keep its picture in.
void dibujar(QDialog& v, const QString& nombre)
{
    // The size the window gives itself, on a screen of 1024×768 under its title bar.
    v.resize(v.size().boundedTo(QSize(1024, 740)).expandedTo(v.minimumSizeHint()));
    // The frame and the layout are settled once the window is shown and its pending events have
    // run, so the measurements below must come after both calls.
    v.show();
    QApplication::processEvents();
    // The frame may take the full 768 pixels of height, while the content is held to 740, which
    // leaves 28 for the title bar.
    EXPECT_LE(v.frameGeometry().width(), 1024) << nombre.toStdString();
    EXPECT_LE(v.frameGeometry().height(), 768) << nombre.toStdString();
    // The minimum size is checked on its own because it wins over the limit in the resize above: a
    // window with a minimum width of 1100 would be given 1100 and not 1024.
    EXPECT_LE(v.minimumSizeHint().width(), 1024) << nombre.toStdString();
    EXPECT_LE(v.minimumSizeHint().height(), 740) << nombre.toStdString();
    const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS");
    // Without the variable nothing is written and just the size checks count. With it, the window
    // is painted in the middle of a plain 1024×768 background: one of 800×600 lands at (112, 84).
    if (!carpeta.isEmpty()) {
        QImage pantalla(1024, 768, QImage::Format_RGB32);
        pantalla.fill(QColor(58, 80, 110));
        QPainter p(&pantalla);
        p.drawPixmap((1024 - v.width()) / 2, (768 - v.height()) / 2, v.grab());
        // The painter must let go of the image before it is saved.
        p.end();
        pantalla.save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")));
    }
    // The settings, history and LROE windows are drawn several times with another tab chosen;
    // hiding lets the next call show and lay out the window afresh.
    v.hide();
}

// Waits for a modal window of that class, acts on it and closes it.
template <class V>
void alAbrirse(std::function<void(V&)> accion)
{
    // Opening a modal window blocks its caller, so the action has to come from a timer that fires
    // inside the window's own event loop. Call this before the opening. The timer lives on the
    // heap because this function returns long before the window appears, and what the action
    // captures by reference must still exist then.
    auto* reloj = new QTimer;
    reloj->setInterval(10);
    QObject::connect(reloj, &QTimer::timeout, [reloj, accion] {
        // The cast gives null both when no modal window is open and when the open one is of
        // another class; in either case the next tick, 10 ms later, looks again.
        auto* v = dynamic_cast<V*>(QApplication::activeModalWidget());
        if (!v)
            return;
        // Stopped before the action runs: if the action processes events, another tick would
        // otherwise act on the same window again. Deletion is deferred because this code runs
        // inside the timer's own signal.
        reloj->stop();
        reloj->deleteLater();
        accion(*v);
        // Ends the modal loop with result 0, QDialog::Rejected, and lets the blocked opener
        // return. Values the test needs must have been copied out by the action before this.
        v->done(0);
    });
    reloj->start();
}

// Common ground of the three window fixtures: the test company of the base class, a signing
// library to hand to the windows, and a loopback TLS server playing the tax office. A test that
// sends must also point the endpoint setting at that server.
class ConTbai : public ConEmpresaTbai {
protected:
    void SetUp() override
    {
        ConEmpresaTbai::SetUp();
        libreria = LibreriaPruebas();
        servidor = ServidorHacienda();
        // The default answer accepts any send. VentanaLore replaces it with an answer made of
        // headers.
        servidor->responder(200, kAceptadaEnvio);
    }
    void TearDown() override
    {
        // Tear-down runs against the order of SetUp, with the company last. The registered windows
        // are dropped between tests because an opener may hold references to a test's locals, as
        // the one in InBizkaiaSendingGoesThroughTheLroeWindow does with its vector.
        servidor.reset();
        OlvidarVentanas();
        ConEmpresaTbai::TearDown();
    }
    // The server's address is known once it runs, so the endpoint is stored per test and must be
    // set before the send. Tests that just read the history do without it.
    void urlAlta() { ajuste("tBai", "tbaiAlt", servidor->url(QStringLiteral("/TicketBAI/v1/facturas/"))); }

    firma::LibreriaFirma libreria;
    // Held by pointer so that a test can drop the server halfway and leave the endpoint with
    // nobody to answer, as BatchesAreListedAndReadBack does.
    std::unique_ptr<pruebas::ServidorTls> servidor;
};

// ---------------------------------------------------------------- settings window

class VentanaAjustesTbai : public ConTbai {
protected:
    // Loads the window without showing it or entering a modal loop. The tests then set its widgets
    // and call its slots directly, and end with done(), which is where the window saves.
    std::unique_ptr<frmFacElectrCon> abrir()
    {
        auto v = std::make_unique<frmFacElectrCon>();
        v->Form_Load();
        return v;
    }
    // The order of the three addresses, tbaiAlt, tbaiAnu, tbaiQr, is shared with tabla() and
    // guardadas(), so the three lists can be compared as they are.
    static QStringList urls(const frmFacElectrCon& v)
    {
        return {v.tbaiAlt->text(), v.tbaiAnu->text(), v.tbaiQr->text()};
    }
    // The first index of the table is the kind of address and the second the territory: t[2][1] is
    // the QR address of territory 1.
    static QStringList tabla(const TablaUrlsTbai& t, int territorio)
    {
        return {t[0][size_t(territorio)], t[1][size_t(territorio)], t[2][size_t(territorio)]};
    }
    // What is stored now, in the same order as urls(), to be read after the window has closed.
    static QStringList guardadas()
    {
        return {ajusteDe("tBai", "tbaiAlt"), ajusteDe("tBai", "tbaiAnu"), ajusteDe("tBai", "tbaiQr")};
    }
};

TEST_F(VentanaAjustesTbai, ShowsThePublishedEndpointsOfTheTerritoryAndModeAndStoresThemOnClosing)
{
    // Each case gives the stored territory and mode, then what the window must make of them. Empty
    // settings stand for territory 0 in production mode, so the case {"", ""} also shows the
    // defaults.
    const struct {
        const char* foral;
        const char* pre;
        int territorio;
        bool pruebas;
    } casos[] = {{"1", "0", 1, false}, {"1", "1", 1, true}, {"", "", 0, false}, {"2", "1", 2, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.foral) + "/" + c.pre);
        ajuste("tBai", "foral", QString::fromLatin1(c.foral));
        ajuste("tBai", "Pre", QString::fromLatin1(c.pre));
        // The three addresses are blanked in each round because closing stores them and stored
        // addresses win at the next opening. Without this the second case would show the
        // production addresses saved by the first.
        for (const char* k : {"tbaiAlt", "tbaiAnu", "tbaiQr"})
            ajuste("tBai", k, QString());
        auto v = abrir();
        EXPECT_TRUE(v->ActivarTbai->isChecked());
        EXPECT_TRUE(v->frmTbai->isEnabled());
        EXPECT_EQ(v->cmbForal->currentIndex(), c.territorio);
        EXPECT_EQ(v->chkTbaiPre->isChecked(), c.pruebas);
        const QStringList esperadas = tabla(c.pruebas ? UrlsTbaiPruebas : UrlsTbaiProduccion, c.territorio);
        EXPECT_EQ(urls(*v), esperadas);
        v->done(QDialog::Accepted);
        EXPECT_EQ(guardadas(), esperadas);
        // The territory is written back as the index of the chosen entry, so the case that began
        // with an empty setting ends with "0".
        EXPECT_EQ(ajusteDe("tBai", "foral"), QString::number(c.territorio));
    }
    // Bizkaia shares its QR address between the two modes.
    EXPECT_EQ(UrlsTbaiPruebas[2][1], UrlsTbaiProduccion[2][1]);
}

TEST_F(VentanaAjustesTbai, StoredEndpointsSurviveTheOpeningAndAChoiceReplacesThem)
{
    ajuste("tBai", "foral", "1");
    ajuste("tBai", "Pre", "1");
    // Two of the three addresses are stored and tbaiAnu is not, so the opening must fill that
    // single box from the table, UrlsTbaiPruebas[1][1], and leave its neighbours alone.
    ajuste("tBai", "tbaiAlt", "https://alta.example.eus/");
    ajuste("tBai", "tbaiQr", "https://qr.example.eus/");
    auto v = abrir();
    EXPECT_EQ(urls(*v), QStringList({"https://alta.example.eus/", UrlsTbaiPruebas[1][1], "https://qr.example.eus/"}));

    // Gipuzkoa: stored at once, all three replaced; then test mode off.
    v->cmbForal->setCurrentIndex(2);
    // Qt emits activated() for a choice made by the user and not for setCurrentIndex(), so the
    // slot is called by hand. The same goes for setChecked() and clicked() below.
    v->on_cmbForal_activated();
    EXPECT_EQ(ajusteDe("tBai", "foral"), QStringLiteral("2"));
    EXPECT_EQ(urls(*v), tabla(UrlsTbaiPruebas, 2));
    v->chkTbaiPre->setChecked(false);
    v->on_chkTbaiPre_clicked();
    EXPECT_EQ(ajusteDe("tBai", "Pre"), QStringLiteral("0"));
    EXPECT_EQ(urls(*v), tabla(UrlsTbaiProduccion, 2));
    // Typed after the last choice of territory or mode, since such a choice replaces the three
    // addresses and would wipe it.
    v->tbaiAnu->setText(QStringLiteral("https://a-mano.example.eus/"));
    v->txtEpigrafe->setText(QStringLiteral("9721"));
    v->txtNumSerieDispositivo->setText(QStringLiteral("CAJA-1"));
    // Closed with Rejected, and the typed values are stored all the same: saving does not depend
    // on the result code of the dialog.
    v->done(QDialog::Rejected);
    EXPECT_EQ(guardadas(), QStringList({UrlsTbaiProduccion[0][2], "https://a-mano.example.eus/", UrlsTbaiProduccion[2][2]}));
    EXPECT_EQ(ajusteDe("tBai", "Epigrafe"), QStringLiteral("9721"));
    EXPECT_EQ(ajusteDe("tBai", "NumSerieDispositivo"), QStringLiteral("CAJA-1"));
}

TEST_F(VentanaAjustesTbai, WithTicketBaiOffTheStoredTerritoryAndEndpointsAreKept)
{
    // With TicketBAI off the boxes stay unloaded, hence blank. Closing must then not save them, or
    // the blanks would replace the address and the code stored here.
    ajuste("tBai", "Activar", "0");
    ajuste("tBai", "foral", "1");
    ajuste("tBai", "tbaiAlt", "https://alta.example.eus/");
    ajuste("tBai", "Epigrafe", "9721");
    {
        auto v = abrir();
        EXPECT_FALSE(v->ActivarTbai->isChecked());
        EXPECT_FALSE(v->frmTbai->isEnabled());
        EXPECT_TRUE(v->tbaiAlt->text().isEmpty());
        // A choice made while the fields are unloaded must not reach the setting either, neither
        // at once nor when the window closes.
        v->cmbForal->setCurrentIndex(2);
        v->on_cmbForal_activated();
        EXPECT_EQ(ajusteDe("tBai", "foral"), QStringLiteral("1")) << "not stored while the fields are not loaded";
        v->done(QDialog::Rejected);
    }
    EXPECT_EQ(ajusteDe("tBai", "foral"), QStringLiteral("1"));
    EXPECT_EQ(ajusteDe("tBai", "tbaiAlt"), QStringLiteral("https://alta.example.eus/"));
    EXPECT_EQ(ajusteDe("tBai", "Epigrafe"), QStringLiteral("9721"));
    EXPECT_EQ(ajusteDe("tBai", "Activar"), QStringLiteral("0"));

    // Ticked: stored at once, and the fields show the stored settings.
    auto v = abrir();
    // Ticking loads the fields from the settings. The territory shown is 1, as stored, and not a
    // leftover of the choice made in the window closed above.
    v->ActivarTbai->setChecked(true);
    v->on_ActivarTbai_clicked();
    EXPECT_EQ(ajusteDe("tBai", "Activar"), QStringLiteral("1"));
    EXPECT_TRUE(v->frmTbai->isEnabled());
    EXPECT_EQ(v->cmbForal->currentIndex(), 1);
    EXPECT_EQ(v->tbaiAlt->text(), QStringLiteral("https://alta.example.eus/"));
    EXPECT_EQ(v->txtEpigrafe->text(), QStringLiteral("9721"));
    v->done(QDialog::Rejected);
    EXPECT_EQ(ajusteDe("tBai", "foral"), QStringLiteral("1"));

    // A territory outside the three selects none and is kept.
    ajuste("tBai", "foral", "7");
    auto w = abrir();
    EXPECT_EQ(w->cmbForal->currentIndex(), -1);
    w->done(QDialog::Rejected);
    EXPECT_EQ(ajusteDe("tBai", "foral"), QStringLiteral("7"));
}

TEST_F(VentanaAjustesTbai, TaxCodesAndPersonType)
{
    // The columns are the stored code, the combo entry, the text of the box, whether the box is
    // locked, and what is stored afterwards. A listed code locks the box: empty becomes "01" at
    // entry 0, and "3" is padded to "03" at entry 2. A code outside the list, "07" or "ABC",
    // selects entry 5, leaves the box open for typing and is kept as it was.
    const struct {
        const char* guardado;
        int entrada;
        const char* caja;
        bool bloqueada;
        const char* queda;
    } casos[] = {
        {"", 0, "01", true, "01"}, {"07", 5, "07", false, "07"}, {"3", 2, "03", true, "03"}, {"ABC", 5, "ABC", false, "ABC"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.guardado);
        ajuste("face", "Impuesto", QString::fromLatin1(c.guardado));
        auto v = abrir();
        EXPECT_EQ(v->cmbImpuesto->currentIndex(), c.entrada);
        EXPECT_EQ(v->txtImpuesto->text(), QLatin1String(c.caja));
        EXPECT_EQ(v->txtImpuesto->isEnabled(), !c.bloqueada);
        // Checked before done(), so the tidied code, "03" for "3", is already stored when the
        // window loads.
        EXPECT_EQ(ajusteDe("face", "Impuesto"), QLatin1String(c.queda));
        EXPECT_EQ(v->SSTab1->currentIndex(), 0);
        v->done(QDialog::Rejected);
    }
    // Person: with none chosen the S.L.'s tax number shows "Juridica", and
    // closing without a choice stores nothing; a choice is stored at closing.
    ajuste("face", "Persona", QString());
    {
        // The type shown is worked out from the tax number. The window must tell it apart from a
        // choice by the user, or merely opening and closing would fix the person type for good.
        auto v = abrir();
        EXPECT_EQ(v->cmdPersona->currentText(), QStringLiteral("Juridica"));
        v->done(QDialog::Rejected);
        EXPECT_EQ(ajusteDe("face", "Persona"), QString());
    }
    auto v = abrir();
    v->cmdPersona->setCurrentIndex(0);
    v->on_cmdPersona_activated();
    v->done(QDialog::Rejected);
    EXPECT_EQ(ajusteDe("face", "Persona"), QStringLiteral("Fisica"));
}

TEST_F(VentanaAjustesTbai, TheCertificateListAndTheBoxesOfTheCertificate)
{
    // The list is read from this folder while the window loads, so the folder and its two copies
    // of the test certificate must be there before abrir().
    QDir().mkpath(firma::CarpetaCertificados());
    for (const char* n : {"A.pfx", "B.pfx"})
        QFile::copy(certificado, firma::CarpetaCertificados() + QLatin1Char('/') + QLatin1String(n));
    ajuste("Firma", "FicheroFirma", "B.pfx");
    {
        auto v = abrir();
        EXPECT_EQ(entradas(v->comLista), QStringList({"Seleccione un Certificado", "A.pfx", "B.pfx"}));
        EXPECT_EQ(v->comLista->currentText(), QStringLiteral("B.pfx"));
        EXPECT_EQ(v->txtNombreFirma->text(), QStringLiteral("B.pfx"));
        // Choosing A copies it into the box; the key that follows the box is
        // stored at every change, the certificate itself only at closing.
        v->comLista->setCurrentIndex(1);
        v->on_comLista_activated();
        EXPECT_EQ(v->txtNombreFirma->text(), QStringLiteral("A.pfx"));
        EXPECT_EQ(ajusteDe("face", "NombreFirma"), QStringLiteral("A.pfx"));
        EXPECT_EQ(ajusteDe("Firma", "FicheroFirma"), QStringLiteral("B.pfx"));
        v->done(QDialog::Accepted);
        EXPECT_EQ(ajusteDe("Firma", "FicheroFirma"), QStringLiteral("A.pfx"));
    }
    // A stored path: the placeholder stays chosen and the box shows the path.
    ajuste("Firma", "FicheroFirma", certificado);
    auto v = abrir();
    EXPECT_EQ(v->comLista->currentIndex(), 0);
    EXPECT_EQ(v->txtNombreFirma->text(), certificado);
    // "Archivo pfx": a chosen file goes into the box; a cancelled dialog leaves it.
    dialogos().responder(Respuesta::Aceptar, QStringLiteral("/otra/firma.pfx"));
    v->on_cmdFicheroFirma_clicked();
    EXPECT_EQ(v->txtNombreFirma->text(), QStringLiteral("/otra/firma.pfx"));
    // The fake dialogs take their answers in the order they were queued, so each click is preceded
    // by its own answer. The cancelled dialog still counts as a question, which makes two in the
    // check below.
    dialogos().responder(Respuesta::Cancelar);
    v->on_cmdFicheroFirma_clicked();
    EXPECT_EQ(v->txtNombreFirma->text(), QStringLiteral("/otra/firma.pfx"));
    ASSERT_EQ(dialogos().preguntas().size(), 2u);
    EXPECT_EQ(dialogos().preguntas()[0].titulo, QStringLiteral("Fichero Firma"));
    EXPECT_EQ(dialogos().preguntas()[0].filtro, QStringLiteral("Archivos de imagen (*.pfx)"));
    // Closing stores whatever the box holds as the certificate, so the real path is put back
    // first; otherwise the setting would end up naming /otra/firma.pfx.
    v->txtNombreFirma->setText(certificado);
    v->done(QDialog::Rejected);
}

TEST_F(VentanaAjustesTbai, ThePasswordIsMaskedStoredSealedAndCheckedWithTheBoxes)
{
    auto v = abrir();
    EXPECT_EQ(v->txtpass->echoMode(), QLineEdit::Password);
    EXPECT_EQ(v->txtpass->text(), kClave) << "the sealed password, in the masked box";
    dialogos().responder(Respuesta::Aceptar);
    // The check works with what the boxes hold at that moment, not with what is stored. Its
    // message goes on with the expiry date, so the comparison stops just before it.
    v->on_cmdTesLibreria_clicked();
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos().front().startsWith(
        QStringLiteral("Libreria Instalada\nCertificado de «Peluquería Centro SL», válido hasta el ")))
        << dialogos().textos().front().toStdString();

    // A wrong password typed in: the check says so, before anything is stored.
    dialogos().reiniciar();
    v->txtpass->setText(QStringLiteral("otra clave"));
    dialogos().responder(Respuesta::Aceptar);
    v->on_cmdTesLibreria_clicked();
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos().front().startsWith(QStringLiteral("Hay alguna incidencia instalacion manual\n")));
    // The password is handed to a callback and not returned, so the test copies it out. It must
    // still be the old one here: checking a typed password does not store it.
    QString guardada;
    UsarClaveCertificado([&](const QString& c) { guardada = c; });
    EXPECT_EQ(guardada, kClave);

    v->done(QDialog::Accepted);
    UsarClaveCertificado([&](const QString& c) { guardada = c; });
    EXPECT_EQ(guardada, QStringLiteral("otra clave"));
    // Reads the raw setting, without unsealing it: there must be something stored, and the typed
    // password must not be legible in it.
    const QString enClaro = ajusteDe("Firma", "FicheroPass");
    EXPECT_FALSE(enClaro.isEmpty());
    EXPECT_FALSE(enClaro.contains(QStringLiteral("otra clave"))) << "stored sealed";
}

TEST_F(VentanaAjustesTbai, OpensThroughTheRegistryAndFitsTheScreen)
{
    ajuste("tBai", "foral", "1");
    RegistrarVentanasTbai();
    bool abierta = false;
    // Arranged before the opening, which blocks until the window closes. The title and modality
    // are noted inside the action because the window has ended by the time the opener returns.
    alAbrirse<frmFacElectrCon>([&](frmFacElectrCon& v) {
        abierta = v.isModal() && v.windowTitle() == QStringLiteral("Configuración Factura Electronica");
    });
    EXPECT_TRUE(AbrirVentanaRegistrada(QStringLiteral("frmFacElectrCon"), AperturaVentana()));
    EXPECT_TRUE(abierta);

    auto v = abrir();
    // Each of the three tabs has its own content, so each is measured and drawn on its own.
    for (int i = 0; i < 3; ++i) {
        v->SSTab1->setCurrentIndex(i);
        dibujar(*v, QStringLiteral("frmFacElectrCon-%1").arg(i));
    }
    // A refusal for want of a certificate sends the user to this window's
    // certificate tab, by the names the window shows.
    EXPECT_TRUE(LugarCertificadoTbai().contains(QStringLiteral("la pestaña «%1» de la ventana «%2»")
                                                    .arg(v->SSTab1->tabText(0), v->windowTitle())))
        << LugarCertificadoTbai().toStdString();
    v->done(QDialog::Rejected);
}

// ---------------------------------------------------------------- history window

class VentanaHistoricoTbai : public ConTbai {
protected:
    // Stands in the place of the opener: Form_Load() picks the document, its record and its file
    // path from these public members, so they must be set before it. The invoice kind matters when
    // esTicket is false; for a ticket it is passed but has no bearing on the tests.
    std::unique_ptr<frmTbaiHistorico> abrir(qint32 numero, bool esTicket = true,
                                            const QString& claseFactura = kClaseFacturasTbai)
    {
        auto v = std::make_unique<frmTbaiHistorico>();
        v->esTicket = esTicket;
        v->claseFactura = claseFactura;
        v->NumeroTickets = numero;
        v->libreria = libreria;
        v->Form_Load();
        return v;
    }
    // Logs an answer as if it had arrived, without a server and without touching the record. A
    // record therefore stays pending even after an accepted answer is logged this way; the tests
    // below count on that.
    void respuesta(qint32 numero, const QByteArray& texto, const QString& clase = kClaseTicketsTbai)
    {
        registrarRespuestaTbai(empresa->bd(), QStringLiteral("https://x.eus/alta"), numero, QString::fromUtf8(texto),
                               clase);
    }
    // A document without a record gives "<ninguno>", so a failed comparison prints something
    // readable and no empty optional is dereferenced.
    QString estado(qint32 numero, const QString& clase = kClaseTicketsTbai)
    {
        const auto r = LeerRegistroTbai(empresa->bd(), clase, numero);
        return r ? r->estado : QStringLiteral("<ninguno>");
    }
};

TEST_F(VentanaHistoricoTbai, WithoutADocumentNothingIsAskedAndNothingIsBuilt)
{
    // Number 0 means no document. The path is still formed, as 0.xml, and the generate button
    // stays enabled, so it is the click itself that must do nothing: no question and no record.
    auto v = abrir(0);
    EXPECT_EQ(v->cmbEnvio->count(), 0);
    EXPECT_EQ(v->tabXml->currentIndex(), 1) << "the file page";
    EXPECT_TRUE(v->RutaXml.endsWith(QStringLiteral("/Tbai/Tickets/0.xml"))) << v->RutaXml.toStdString();
    EXPECT_TRUE(v->CmdGenerar->isEnabled());
    EXPECT_FALSE(v->CmdFirmar->isEnabled());
    EXPECT_FALSE(v->cmdEnviar->isEnabled());
    v->on_CmdGenerar_clicked();
    EXPECT_TRUE(dialogos().preguntas().empty());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM [RegistrosTbai]")).toInt(), 0);
}

TEST_F(VentanaHistoricoTbai, TwoAnswersTheNewestShownFirstAndTheAcceptedOneHidesRegenerating)
{
    // Creates the ticket together with its signed record, which is why the window can show both
    // views and offer to send again without building anything first.
    ticketTbai(10000015, 15);
    // The order of these calls sets the numbers at the start of the entries. The list runs from
    // the newest, so the rejection, logged second, comes first and is the one selected.
    respuesta(10000015, kAceptada);
    respuesta(10000015, kRechazada);
    respuesta(10000099, kRechazada);  // another document's
    auto v = abrir(10000015);
    ASSERT_EQ(v->cmbEnvio->count(), 2);
    EXPECT_EQ(entradas(v->cmbEnvio), QStringList({"2 - 15-03-2024 11:00:00 - Rechazado", "1 - 15-03-2024 10:31:00 - Recibido"}));
    EXPECT_EQ(v->tabXml->currentIndex(), 0);
    EXPECT_EQ(v->LblTickets->text(), QStringLiteral("10000015"));
    EXPECT_EQ(v->TxtEstado->text(), QStringLiteral("01"));
    EXPECT_EQ(v->txtIdentificador->text(), QString()) << "only an accepted answer shows it";
    EXPECT_EQ(v->txtDescripcion->text(), QStringLiteral("Rechazado"));
    ASSERT_EQ(v->gridResultados->rowCount(), 2);
    EXPECT_EQ(fila(v->gridResultados, 1), QStringList({"012", "Firma no válida"}));
    EXPECT_TRUE(v->txtRespuesta->toPlainText().contains(QStringLiteral("No cumple el esquema")));
    // One accepted answer anywhere in the log is enough to hide the button, even though the newest
    // is a rejection and the record itself is still pending.
    EXPECT_TRUE(v->cmdRegenerar->isHidden());
    EXPECT_TRUE(v->lblEstadoRegistro->text().startsWith(QStringLiteral("Registro TicketBAI pendiente de envío")));
    // The record kept shows in both views and can be sent again.
    EXPECT_TRUE(v->txtGenerado->toPlainText().contains(QStringLiteral("<NumFactura>15</NumFactura>")));
    EXPECT_TRUE(v->txtEnvio->toPlainText().contains(QStringLiteral("SignatureValue")));
    EXPECT_TRUE(v->cmdEnviar->isEnabled());

    // Index 1 is the older, accepted answer. Showing it must also empty the two grid rows left by
    // the rejection.
    v->cmbEnvio->setCurrentIndex(1);
    v->on_cmbEnvio_activated();
    EXPECT_EQ(v->txtIdentificador->text(), QStringLiteral("TBAI-B12345678-150324-XYZ-111"));
    EXPECT_EQ(v->gridResultados->rowCount(), 0);
}

TEST_F(VentanaHistoricoTbai, SendingAgainLogsTheAnswerAndAnAcceptanceHidesRegenerating)
{
    urlAlta();
    ticketTbai(10000015, 15);
    respuesta(10000015, kRechazada);
    // Text that cannot be read as an answer still gets its entry: the number is kept and the date
    // and description are blank, which gives "2 -  - ".
    respuesta(10000015, "no es XML");
    auto v = abrir(10000015);
    EXPECT_EQ(v->cmbEnvio->itemText(0), QStringLiteral("2 -  - ")) << "an answer that is no XML";
    EXPECT_FALSE(v->cmdRegenerar->isHidden());

    v->on_cmdEnviar_clicked();
    EXPECT_TRUE(dialogos().preguntas().empty());
    EXPECT_EQ(servidor->peticiones(), 1);
    // Two answers were logged by hand and the third comes from the send. The window refreshes its
    // list and selects the new one, so the state box reads "00".
    ASSERT_EQ(v->cmbEnvio->count(), 3);
    EXPECT_EQ(v->TxtEstado->text(), QStringLiteral("00"));
    EXPECT_TRUE(v->cmdRegenerar->isHidden());
    // Unlike an answer logged by hand, a real send also updates the record, which now counts as
    // accepted.
    EXPECT_EQ(estado(10000015), kTbaiAceptado);
    EXPECT_EQ(v->lblEstadoRegistro->text(), QStringLiteral("Registro TicketBAI aceptado por Hacienda"));

    // Accepted: not sent again, and it says why.
    dialogos().responder(Respuesta::Aceptar);
    v->on_cmdEnviar_clicked();
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos().front().contains(QStringLiteral("ya aceptó")));
    // Still one request: the refusal is decided here, before the office is contacted.
    EXPECT_EQ(servidor->peticiones(), 1);
}

TEST_F(VentanaHistoricoTbai, RegeneratingOnlyTheLastRecordNeverAccepted)
{
    urlAlta();
    // The second ticket's record is chained to the first one's. Rebuilding the first would change
    // what the second refers to, so just the last link can be made again.
    ticketTbai(10000015, 15);
    ticketTbai(10000016, 16);
    respuesta(10000015, kRechazada);
    auto v = abrir(10000015);
    // The signed bytes are taken before the click, to compare with those stored afterwards: equal
    // for the refused record, different for the rebuilt one further down.
    const QByteArray antes = LeerRegistroTbai(empresa->bd(), kClaseTicketsTbai, 10000015)->firmado;
    dialogos().responder(Respuesta::Aceptar);
    v->on_cmdRegenerar_clicked();
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos().front().contains(QStringLiteral("encadenado"))) << dialogos().textos().front().toStdString();
    EXPECT_EQ(servidor->peticiones(), 0) << "nothing sent";
    EXPECT_EQ(LeerRegistroTbai(empresa->bd(), kClaseTicketsTbai, 10000015)->firmado, antes);

    // The last one is built and signed again, and sent.
    dialogos().reiniciar();
    respuesta(10000016, kRechazada);
    // Moves the clock on before the second window is opened, so that the rebuild happens at a
    // later time than the first signing.
    FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(12, 0)));
    auto w = abrir(10000016);
    const QByteArray antes16 = LeerRegistroTbai(empresa->bd(), kClaseTicketsTbai, 10000016)->firmado;
    w->on_cmdRegenerar_clicked();
    EXPECT_TRUE(dialogos().preguntas().empty());
    // The count starts from zero, since the refused attempt sent nothing: regenerating builds,
    // signs and sends in one click, with no question asked.
    EXPECT_EQ(servidor->peticiones(), 1);
    EXPECT_NE(LeerRegistroTbai(empresa->bd(), kClaseTicketsTbai, 10000016)->firmado, antes16) << "signed again";
    EXPECT_EQ(estado(10000016), kTbaiAceptado);
    EXPECT_TRUE(w->cmdRegenerar->isHidden());
}

TEST_F(VentanaHistoricoTbai, AnInvoiceWithoutARecordIsBuiltThenItsSignedRecordShown)
{
    // The customer needs a tax number here: the test looks for the recipient block,
    // IDDestinatario, in the generated record.
    empresa->insertar("Clientes", {{"Codigo", 25}, {"Razon Social", "Ane Goñi"}, {"NIF", "12345678Z"}});
    documento(kClaseFacturasTbai, 7,
              {{"SerieE", "F24"}, {"NumeroE", 1}, {"Fecha", QDateTime(QDate(2024, 3, 15), QTime())}, {"Cliente", 25},
               {"Razon Social", "Ane Goñi"}},
              {{"CHAMPU", "Champú", 1, 20, 21}});
    auto v = abrir(7, false);
    EXPECT_TRUE(v->RutaXml.endsWith(QStringLiteral("/Tbai/Facturas/7.xml"))) << v->RutaXml.toStdString();
    EXPECT_EQ(v->lblEstadoRegistro->text(), QStringLiteral("Sin registro TicketBAI"));
    ASSERT_TRUE(v->CmdGenerar->isEnabled());
    // The buttons lead from one step to the next: generating disables itself and enables signing,
    // and signing disables itself and enables sending. The record already exists, as pending,
    // after the first step, before it is signed.
    v->on_CmdGenerar_clicked();
    EXPECT_EQ(estado(7, kClaseFacturasTbai), kTbaiPendiente);
    EXPECT_FALSE(v->CmdGenerar->isEnabled());
    EXPECT_TRUE(v->CmdFirmar->isEnabled());
    EXPECT_TRUE(v->txtGenerado->toPlainText().contains(QStringLiteral("<IDDestinatario>")));
    v->on_CmdFirmar_clicked();
    EXPECT_FALSE(v->CmdFirmar->isEnabled());
    EXPECT_TRUE(v->cmdEnviar->isEnabled());
    EXPECT_EQ(v->TabFicheros->currentIndex(), 1);
    // The ending is added to the whole path, extension included, so the signed file is
    // 7.xml_signed.xml beside 7.xml.
    EXPECT_TRUE(QFile::exists(v->RutaXml + QStringLiteral("_signed.xml")));
    EXPECT_TRUE(v->txtEnvio->toPlainText().contains(QStringLiteral("SignatureValue")));
    EXPECT_TRUE(dialogos().preguntas().empty());
}

// A rectifying invoice may share its number with a sales invoice: each
// window lists its own document's answers (an answer logged before the log
// kept the kind is a sales invoice's), and its own record file.
TEST_F(VentanaHistoricoTbai, AnInvoiceAndARectifyingInvoiceOfOneNumberEachShowTheirOwnAnswers)
{
    // Written with plain SQL because respuesta() records the kind. This row leaves it out, like
    // the old entries, and must show up among the invoice's answers and not among the rectifying
    // invoice's.
    empresa->bd().Execute(QStringLiteral("INSERT INTO [Historico_tbai] ([urlEnvio], [Numero], [Respuesta]) VALUES (?, 7, ?)"),
                          {QStringLiteral("https://x.eus/alta"), QString::fromUtf8(kRechazada)});
    respuesta(7, kAceptada, kClaseFacturasTbai);
    respuesta(7, kRechazada, kClaseRectificativasTbai);
    auto factura = abrir(7, false);
    EXPECT_EQ(entradas(factura->cmbEnvio),
              QStringList({"2 - 15-03-2024 10:31:00 - Recibido", "1 - 15-03-2024 11:00:00 - Rechazado"}));
    EXPECT_TRUE(factura->RutaXml.endsWith(QStringLiteral("/Tbai/Facturas/7.xml"))) << factura->RutaXml.toStdString();
    auto rectificativa = abrir(7, false, kClaseRectificativasTbai);
    // The number is the entry's own in the whole log and not its place in this list: it is the
    // third answer logged, so it reads "3" although it stands alone.
    EXPECT_EQ(entradas(rectificativa->cmbEnvio), QStringList({"3 - 15-03-2024 11:00:00 - Rechazado"}));
    EXPECT_TRUE(rectificativa->RutaXml.endsWith(QStringLiteral("/Tbai/Facturas/R7.xml")))
        << rectificativa->RutaXml.toStdString();
}

TEST_F(VentanaHistoricoTbai, GenerarDesdeBuildsTheRangeOfItsSeriesAndListsNumbersWithoutATicket)
{
    ticketTbai(10000015, 15);
    // The last argument leaves the ticket without a record, so the count starts at one, that of
    // 10000015. Number 10000017 is never created, which makes the gap that the notice has to name.
    ticketTbai(10000016, 16, false);  // issued while TicketBAI was off
    ticketTbai(10000018, 18, false);
    // The ticket that cancels 10000016, invoiced: it gets no record and is passed over.
    empresa->insertar("Cabecera Tickets de Venta", {{"Numero", 10000019}, {"Caja", 1}, {"Facturado", true},
                                                    {"Documento", kDocumentoAnulaTicket + QStringLiteral("10000016")},
                                                    {"Fecha", QDateTime(QDate(2024, 3, 15), QTime())}});
    // The first four cases leave the single record as it is. The last starts at 10000015: that one
    // already has its record, 16 and 18 get theirs, 17 is reported and 19 is skipped without a
    // word, which makes 3. It must stay last, because the others expect the count of 1 from before
    // any record was added.
    const struct {
        const char* respuesta;  // "" cancels the box
        int registros;           // records kept afterwards
        const char* aviso;       // "" for none
    } casos[] = {
        {"", 1, ""},
        {"abc", 1, ""},
        {"10000020", 1, ""},     // above the highest ticket of series 1
        {"1234567", 1, ""},      // series 0: no ticket
        {"10000015", 3, "No hay ticket con estos números, que se han saltado: 10000017."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.respuesta);
        dialogos().reiniciar();
        auto v = abrir(10000015);
        // The answers are queued in the order the dialogs will appear: first the one for the
        // number box, then, where a notice is expected, the one that dismisses it.
        if (*c.respuesta)
            dialogos().responderTexto(QString::fromLatin1(c.respuesta));
        else
            dialogos().responder(Respuesta::Cancelar);
        if (*c.aviso)
            dialogos().responder(Respuesta::Aceptar);
        v->on_CmdGenerarMultiples_clicked();
        EXPECT_EQ(dialogos().preguntas()[0].texto, QStringLiteral("Introduzca Ticket Inicial:"));
        EXPECT_EQ(dialogos().preguntas()[0].titulo, QStringLiteral("Historico Envio Ticket Bai"));
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM [RegistrosTbai]")).toInt(), c.registros);
        // One question for the number box and a second when there is a notice; any further dialog
        // would break the count.
        EXPECT_EQ(dialogos().preguntas().size(), *c.aviso ? 2u : 1u);
        if (*c.aviso)
            EXPECT_EQ(dialogos().textos().back(), QString::fromUtf8(c.aviso));
    }
    // The range run signs as well as builds: the signed file exists for the last ticket too.
    EXPECT_TRUE(QFile::exists(RutaRegistroTbai(empresa->bd(), kClaseTicketsTbai, 10000018) + QStringLiteral("_signed.xml")));
}

TEST_F(VentanaHistoricoTbai, InBizkaiaSendingGoesThroughTheLroeWindow)
{
    // Territory 1 is Bizkaia, where records leave in batches and not one by one.
    ajuste("tBai", "foral", "1");
    ticketTbai(10000015, 15);
    std::vector<AperturaVentana> abiertas;
    // This opener notes the data it is given and opens nothing, so the click can be checked
    // without a modal window to close.
    RegistrarVentana(QStringLiteral("frmtbaiLore"), [&](const AperturaVentana& d) { abiertas.push_back(d); });
    auto v = abrir(10000015);
    dialogos().responder(Respuesta::Aceptar);
    v->on_cmdEnviar_clicked();
    EXPECT_EQ(dialogos().textos(), QStringList({"En Bizkaia los registros se envían en los lotes LROE: use «Enviar Lore»."}));
    EXPECT_EQ(servidor->peticiones(), 0);
    v->on_cmdEnviarLore_clicked();
    ASSERT_EQ(abiertas.size(), 1u);
    EXPECT_TRUE(abiertas[0].modal);
    // The document kind travels with the opening; the LROE window chooses between the tickets' and
    // the invoices' batches by it.
    EXPECT_EQ(abiertas[0].NombreDocumento, kClaseTicketsTbai);
}

TEST_F(VentanaHistoricoTbai, OpensThroughTheRegistryAndFitsTheScreen)
{
    ticketTbai(10000015, 15);
    respuesta(10000015, kRechazada);
    RegistrarVentanasTbai();
    // The opener's kind is the window's: a ticket, or an invoice of either kind.
    for (const QString& clase : {kClaseTicketsTbai, kClaseFacturasTbai, kClaseRectificativasTbai}) {
        SCOPED_TRACE(clase.toStdString());
        qint32 numero = 0;
        QString claseDe;
        // Armed anew in each round, since the timer serves a single window and then deletes
        // itself.
        alAbrirse<frmTbaiHistorico>([&](frmTbaiHistorico& v) {
            numero = v.NumeroTickets;
            claseDe = v.clase();
        });
        AperturaVentana datos;
        datos.CodigoBusqueda = QStringLiteral("10000015");
        datos.NombreDocumento = clase;
        datos.modal = true;
        EXPECT_TRUE(AbrirVentanaRegistrada(QStringLiteral("frmTbaiHistorico"), datos));
        EXPECT_EQ(numero, 10000015);
        EXPECT_EQ(claseDe, clase);
    }

    auto v = abrir(10000015);
    dibujar(*v, QStringLiteral("frmTbaiHistorico-0"));
    v->tabXml->setCurrentIndex(1);
    dibujar(*v, QStringLiteral("frmTbaiHistorico-1"));
    // Measured after dibujar(), because the buttons get their real height when the window is laid
    // out.
    for (QPushButton* b : {v->CmdGenerar, v->CmdFirmar, v->cmdEnviar, v->CmdGenerarMultiples, v->cmdEnviarLore})
        EXPECT_GE(b->height(), 40) << b->objectName().toStdString();
}

// ---------------------------------------------------------------- LROE window

class VentanaLore : public ConTbai {
protected:
    // The base must come first, as it creates the server whose address is stored here. The answer
    // set last replaces the default one: an LROE reply has an empty body and its result in the
    // headers.
    void SetUp() override
    {
        ConTbai::SetUp();
        ajuste("tBai", "foral", "1");
        ajuste("tBai", "tbaiAlt", servidor->url(QStringLiteral("/N3B4000M/aurkezpena")));
        servidor->responder(200, QByteArray(), kLroeCorrecto);
    }
    // The kind decides which folder of batches Form_Load() lists, so it is set before the call.
    std::unique_ptr<frmtbaiLore> abrir(bool esTicket = true)
    {
        auto v = std::make_unique<frmtbaiLore>();
        v->esTicket = esTicket;
        v->libreria = libreria;
        v->Form_Load();
        return v;
    }
    // Picks a batch by its name, then calls the slot, since choosing in code does not emit
    // activated(). A name that is not listed gives index -1, which leaves the combo without a
    // choice.
    void elegir(frmtbaiLore& v, const QString& lote)
    {
        v.CmbRespuestas->setCurrentIndex(v.CmbRespuestas->findText(lote));
        v.on_CmbRespuestas_activated();
    }
};

TEST_F(VentanaLore, BatchesAreListedAndReadBack)
{
    ticketTbai(10000015, 15);
    ticketTbai(10000016, 16);
    // Sends both tickets in one batch, named after the clock as day, month, year and time:
    // 15-03-2024 10:30:00 gives 15032024103000. Being accepted, they are left out of the next
    // batch.
    ASSERT_EQ(prepararLore(empresa->bd(), true, libreria).aceptados, 2);
    // A later batch the office never answered.
    ticketTbai(10000017, 17);
    // With the server gone the send fails, yet the batch must still be kept and listed, with its
    // ticket pending.
    servidor.reset();
    // Batch names go down to the second, so the clock has to move for the second batch to get a
    // name of its own: 11:45:00 gives 15032024114500.
    FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(11, 45)));
    ASSERT_EQ(prepararLore(empresa->bd(), true, libreria).pendientes, 1);

    auto v = abrir();
    EXPECT_EQ(entradas(v->CmbRespuestas), QStringList({"Seleccione", "15032024114500", "15032024103000"}));
    elegir(*v, QStringLiteral("15032024103000"));
    EXPECT_TRUE(v->txtRespuesta->toPlainText().contains(QStringLiteral("eus-bizkaia-n3-tipo-respuesta")));
    EXPECT_EQ(v->txtDescripcion->text(), QStringLiteral("Correcto"));
    EXPECT_EQ(v->txtIdentificador->text(), QStringLiteral("LROE-7731"));
    EXPECT_EQ(v->TxtFecha->text(), QStringLiteral("Fri, 15 Mar 2024 09:30:02 GMT"));
    // From here on the values come from the request kept with the batch, not from the answer,
    // which is why the unanswered batch below can still list its ticket.
    EXPECT_EQ(v->txtModelo->text(), QStringLiteral("240"));
    EXPECT_EQ(v->txtCapitulo->text(), QStringLiteral("1"));
    EXPECT_EQ(v->txtSubcapitulo->text(), QStringLiteral("1.1"));
    EXPECT_EQ(v->txtVersion->text(), QStringLiteral("1.0"));
    EXPECT_EQ(v->txtOperacion->text(), QStringLiteral("A00"));
    EXPECT_EQ(v->txtEjercicio->text(), QStringLiteral("2024"));
    EXPECT_EQ(v->TxtNif->text(), QStringLiteral("B12345678"));
    EXPECT_EQ(v->txtRazonSocial->text(), QStringLiteral("Peluquería Centro S.L."));
    ASSERT_EQ(v->gridResultados->rowCount(), 2);
    // A row holds series and number together, the issue date and time, two cells that are blank
    // here, and the amount.
    EXPECT_EQ(fila(v->gridResultados, 0), QStringList({"FS2400015", "15-03-2024 09:15:07", "", "", "12.25"}));
    EXPECT_EQ(fila(v->gridResultados, 1).front(), QStringLiteral("FS2400016"));
    dibujar(*v, QStringLiteral("frmtbaiLore-0"));
    v->SSTab1->setCurrentIndex(1);
    dibujar(*v, QStringLiteral("frmtbaiLore-1"));
    v->SSTab1->setCurrentIndex(0);

    // The unanswered batch: its request, and no answer (not the one shown before).
    elegir(*v, QStringLiteral("15032024114500"));
    EXPECT_TRUE(v->txtRespuesta->toPlainText().isEmpty());
    EXPECT_TRUE(v->txtDescripcion->text().isEmpty());
    ASSERT_EQ(v->gridResultados->rowCount(), 1);
    EXPECT_EQ(fila(v->gridResultados, 0).front(), QStringLiteral("FS2400017"));
    // "Seleccione" changes nothing.
    v->CmbRespuestas->setCurrentIndex(0);
    v->on_CmbRespuestas_activated();
    EXPECT_EQ(v->gridResultados->rowCount(), 1);
}

TEST_F(VentanaLore, ANewCompanysWindowsChangeNoSettingAndItsFirstRecordAndBatchNameIt)
{
    // A new S.L. with only its legal name and tax number, no certificate and
    // no e-invoice setting yet; one sales invoice to open its window on.
    ASSERT_TRUE(CamposFace());
    // Removes the certificate and the e-invoice settings that the base fixture put in place, to
    // start as a new company would.
    for (const char* s : {"face", "Firma"})
        BorrarConfiguracion(QString::fromLatin1(s));
    empresa->insertar("Cabecera Facturas de Venta", {{"Numero", 24000001}, {"Razon Social", "Ane Goñi"}});

    // The e-invoice window of that invoice, opened beside the others: it
    // warns of the missing certificate and shows the person type the tax
    // number stands for.
    auto face = std::make_unique<Face>();
    face->Factura = 24000001;
    // Queued before Form_Load() because the warning about the certificate appears during the load.
    dialogos().responder(Respuesta::Aceptar);
    ASSERT_TRUE(face->Form_Load());
    face->show();
    EXPECT_EQ(face->cmdPersona->currentText(), QStringLiteral("Juridica"));
    // The certificate is set meanwhile in the settings window, which is
    // closed without touching its other tabs.
    {
        auto ajustes = std::make_unique<frmFacElectrCon>();
        ajustes->Form_Load();
        EXPECT_EQ(ajustes->cmdPersona->currentText(), QStringLiteral("Juridica"));
        ajustes->txtNombreFirma->setText(certificado);
        ajustes->txtpass->setText(kClave);
        ajustes->done(QDialog::Accepted);
    }
    // Closing the e-invoice window stores nothing over it.
    face->close();
    face.reset();
    EXPECT_EQ(ajusteDe("Firma", "FicheroFirma"), certificado);
    QString clave;
    // Builds a new string from the characters, so the copy does not share the buffer handed to the
    // callback.
    UsarClaveCertificado([&](const QString& c) { clave = QString(c.constData(), c.size()); });
    EXPECT_EQ(clave, kClave);
    // Both windows showed "Juridica" and neither was told so by the user, so the setting must
    // still be empty.
    EXPECT_EQ(ajusteDe("face", "Persona"), QString());

    // The first record is signed with it and names the company by its legal name.
    ticketTbai(10000015, 15);
    const auto r = LeerRegistroTbai(empresa->bd(), kClaseTicketsTbai, 10000015);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(leerXmlTbai(r->registro, QStringLiteral("Emisor/ApellidosNombreRazonSocial")),
              QStringLiteral("Peluquería Centro S.L."));
    // Its LROE batch goes as model 240, a legal entity's.
    const ResultadoLroe lote = prepararLore(empresa->bd(), true, libreria);
    ASSERT_EQ(lote.carpetas.size(), 1);
    EXPECT_TRUE(QFile::exists(lote.carpetas.front() + QStringLiteral("/Envio/TAVUNE_240_envio.xml")));
    EXPECT_EQ(lote.aceptados, 1);
}

TEST_F(VentanaLore, TheInvoiceListSendsTheTicketsAndListsItsOwnAgain)
{
    ticketTbai(10000015, 15);
    ticketTbai(10000016, 16);
    // Opened for invoices, the window still sends the waiting tickets, but its list keeps to the
    // invoices' folder. The new batch is therefore looked up in the tickets' folder below.
    auto v = abrir(false);
    EXPECT_EQ(entradas(v->CmbRespuestas), QStringList({"Seleccione"}));
    dialogos().responder(Respuesta::Aceptar);
    v->on_cmdEnviarLore_clicked();
    EXPECT_EQ(dialogos().textos(), QStringList({"Lote LROE enviado: 2 registros aceptados."}));
    EXPECT_EQ(entradas(v->CmbRespuestas), QStringList({"Seleccione"})) << "still the invoices' batches";
    EXPECT_EQ(LotesLroe(CarpetaLotesLroe(empresa->bd(), true)), QStringList({"15032024103000"}));

    // Nothing waiting: said, and no batch.
    dialogos().reiniciar();
    // One minute later, an unwanted empty batch would be named 15032024103100 and appear in the
    // second list; at the same time it could hide behind the existing name.
    FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(10, 31)));
    auto w = abrir();
    dialogos().responder(Respuesta::Aceptar);
    w->on_cmdEnviarLore_clicked();
    EXPECT_EQ(dialogos().textos(), QStringList({"No hay tickets pendientes de enviar."}));
    EXPECT_EQ(entradas(w->CmbRespuestas), QStringList({"Seleccione", "15032024103000"}));
}

TEST_F(VentanaLore, ABatchOfModel140IsReadFromItsOwnRequest)
{
    // The person type "Fisica" is what turns the batch into model 140. It is set before the ticket
    // and its batch are made, because the window reads the model back from the request.
    ajuste("face", "Persona", "Fisica");
    ajuste("tBai", "Epigrafe", "9721");
    // A natural person is named by three fields and not by the legal name. The window shows the
    // surnames first: Goñi, Ruiz, then Iñaki.
    empresa->bd().Execute(QStringLiteral("UPDATE [Datos Empresa] SET [NombreF]='Iñaki', [1apellido]='Goñi', "
                                         "[2apellido]='Ruiz'"));
    ticketTbai(10000015, 15);
    ASSERT_EQ(prepararLore(empresa->bd(), true, libreria).aceptados, 1);
    auto v = abrir();
    elegir(*v, QStringLiteral("15032024103000"));
    EXPECT_EQ(v->txtModelo->text(), QStringLiteral("140"));
    EXPECT_EQ(v->txtRazonSocial->text(), QStringLiteral("Goñi Ruiz Iñaki"));
    EXPECT_EQ(v->gridResultados->rowCount(), 1);
}

TEST_F(VentanaLore, OpensThroughTheRegistryForEitherKind)
{
    RegistrarVentanasTbai();
    // The two invoice kinds share the folder Facturas, and an opening that names no kind is taken
    // as tickets.
    for (const QString& clase : {kClaseFacturasTbai, kClaseRectificativasTbai, QString()}) {
        bool tickets = false;
        QString carpeta;
        alAbrirse<frmtbaiLore>([&](frmtbaiLore& v) {
            // Copied while the window is open, since it is closed as soon as this action returns.
            tickets = v.esTicket;
            carpeta = v.CarpetaLotes;
        });
        AperturaVentana datos;
        datos.NombreDocumento = clase;
        datos.modal = true;
        EXPECT_TRUE(AbrirVentanaRegistrada(QStringLiteral("frmtbaiLore"), datos));
        EXPECT_EQ(tickets, clase.isEmpty());
        EXPECT_TRUE(carpeta.endsWith(clase.isEmpty() ? QStringLiteral("/Tbai/Lore/Tickets")
                                                     : QStringLiteral("/Tbai/Lore/Facturas")))
            << carpeta.toStdString();
    }
}

} // namespace

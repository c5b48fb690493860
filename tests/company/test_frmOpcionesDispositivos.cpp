// The options window's device pages offscreen: the printer lists with a
// stored printer found, read in its older form or kept when no longer
// installed, the three preset tables, the groups the options and ports
// enable, every control marking a change, the cash machines' switches, the
// checks of what is typed, the test buttons against the devices' stand-ins
// (a device file, a raw job written to a file, pseudo-terminals, the
// Cashlogy connector on 127.0.0.1), and the three windows opened from
// "Región / País".

#include "apoyo/Entorno.h"
#include "apoyo/MaquinasFalsas.h"
#include "apoyo/Pseudoterminal.h"
#include "cash/devices/Cajon.h"
#include "cash/devices/Cashlogy.h"
#include "company/ApoyoEmpresa.h"
#include "company/PaginasOpciones.h"
#include "company/ventanas/ControlesOpciones.h"
#include "company/ventanas/frmOpcionesGenerales.h"
#include "compliance/tbai/VentanasTbai.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "platform/devices/Salida.h"
#include "platform/print/Impresoras.h"
#include "platform/settings/Configuracion.h"
#include "printing/CanalTicket.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <optional>

using namespace brv;

namespace {

// Drives the device pages of the options window offscreen and checks four kinds of outcome: the
// state of the controls, the stored settings, the dialogs shown and the bytes that reach a port or
// print job. The fixture fixes two installed printers and their devices, and abrir() opens the
// window over whatever a test has stored beforehand. A test then works the controls, queues an
// answer before an action that raises a dialog, and compares the result. Port names are routed to
// temporary files or pseudo-terminals through the settings. The settings store is shared between
// tests, so it is emptied before and after each one.
const QString kCaja = QStringLiteral("Caja en usb://EPSON/TM-T20");
const QString kOficina = QStringLiteral("Oficina en ipp://oficina/ipp");

// Finds a toolbar action by its object name, so clave must match that name exactly. The callers
// here use the result at once, without testing for the null returned when nothing matches.
QAction* accion(QToolBar* barra, const char* clave)
{
    for (QAction* a : barra->actions())
        if (a->objectName() == QLatin1String(clave))
            return a;
    return nullptr;
}

// Takes the codes as integers so that expected output can be written with the same numbers as the
// fields: bytes({27, 112, 48}) is what a field holding "27,112,48" has to send. A 0 is appended
// like any other byte and does not end the array.
QByteArray bytes(std::initializer_list<int> codigos)
{
    QByteArray b;
    for (int c : codigos)
        b += char(c);
    return b;
}

// A file that is missing or cannot be opened reads as empty, so a test that expected printed
// output fails in its comparison.
QByteArray leerFichero(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A choice in a list as the user makes it: the entry, then its click.
void elegir(QComboBox* lista, const QString& texto)
{
    const int i = lista->findText(texto);
    // A fatal assertion only leaves this helper, not the test that called it. With an entry that
    // is not in the list the failure is recorded, the signal is not sent, and the test goes on
    // with the list unchanged.
    ASSERT_GE(i, 0) << texto.toStdString();
    // Setting the index from code does not send activated(), which Qt keeps for a choice by the
    // user, so the signal is sent by hand afterwards. It goes out even when the entry was already
    // the current one, just as picking it again would do.
    lista->setCurrentIndex(i);
    emit lista->activated(i);
}

// Holds the window under test and the replaced printer functions. SetUp leaves nothing stored for
// the options or the ports, so a test that stores nothing before abrir() sees the defaults.
class PaginasDispositivos : public pruebas::ConEmpresaActual {
protected:
    void SetUp() override
    {
        ConEmpresaActual::SetUp();
        limpiar();
        // Two users matter to these tests: "ana", made current here, may store and use the test
        // buttons, while "sinC153" is the one a test switches to when it wants the refusal.
        empresa->usuariosConDerechos({QStringLiteral("C151"), QStringLiteral("C153")}, {QStringLiteral("C153")});
        UsuarioActual = QStringLiteral("ana");
        FijarConsultaImpresoras([] { return QStringList{QStringLiteral("Caja"), QStringLiteral("Oficina")}; });
        FijarDispositivosImpresoras([](const QString& nombre) {
            return nombre == QLatin1String("Caja") ? QStringLiteral("usb://EPSON/TM-T20")
                                                   : QStringLiteral("ipp://oficina/ipp");
        });
        // The wait on the ticket port is replaced by one that returns at once, so the tests do not
        // spend real time on it.
        FijarEsperaPuertoTicket([](int) {});
        // Existing sales ticket formats are removed so that the list holds exactly the two added
        // below. Code 2 is inserted before code 1, so a list in insertion order would fail the
        // ordering test, and code 3 belongs to another document type and must stay out.
        empresa->bd().Execute(
            QStringLiteral("DELETE FROM [Formatos Impresion Documentos] WHERE [Fichero]='Tickets de Venta'"));
        empresa->insertar(QStringLiteral("Formatos Impresion Documentos"),
                          {{"Codigo", 2}, {"Descripcion", "Ticket ancho"}, {"Fichero", "Tickets de Venta"}});
        empresa->insertar(QStringLiteral("Formatos Impresion Documentos"),
                          {{"Codigo", 1}, {"Descripcion", "Ticket 80 mm"}, {"Fichero", "Tickets de Venta"}});
        empresa->insertar(QStringLiteral("Formatos Impresion Documentos"),
                          {{"Codigo", 3}, {"Descripcion", "Factura A4"}, {"Fichero", "Facturas de Venta"}});
    }
    void TearDown() override
    {
        // The window goes first, while the replaced functions are still in place, so it is not
        // destroyed against other printers. The ticket output factory is dropped next because a
        // test may have given it a lambda that refers to that test's local variables.
        ventana.reset();
        FijarFabricaSalidaTicket({});
        FijarEsperaPuertoTicket({});
        FijarDispositivosImpresoras({});
        FijarConsultaImpresoras({});
        OlvidarVentanas();
        limpiar();
        ConEmpresaActual::TearDown();
    }
    static void limpiar()
    {
        // "Puertos" is emptied along with the options because the tests point its names at
        // temporary files and terminals that no longer exist once a test ends.
        for (const char* s : {"Opciones", "OpcionesTPV", "Puertos"})
            BorrarConfiguracion(QString::fromLatin1(s));
    }
    static void tpv(const char* clave, const QString& valor)
    {
        GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QString::fromUtf8(clave), valor);
    }
    static QString leerTpv(const char* clave)
    {
        return LeerConfiguracion(QStringLiteral("OpcionesTPV"), QString::fromUtf8(clave));
    }
    // Routes a port, named as the lists show it ("LPT1", "COM 1"), to a path. Whatever the device
    // writes to that port can then be read back from a file or a pseudo-terminal.
    static void puerto(const char* nombre, const QString& ruta)
    {
        GuardarConfiguracion(QStringLiteral("Puertos"), QString::fromUtf8(nombre), ruta);
    }
    frmOpcionesGenerales& abrir()
    {
        // The new window is built before an earlier one held here is destroyed. A test that
        // reopens the window therefore resets ventana itself when the two must not overlap.
        ventana = std::make_unique<frmOpcionesGenerales>();
        ventana->show();
        QApplication::processEvents();
        return *ventana;
    }
    void cerrarSinGuardar()
    {
        // The answer is queued only for a marked window, because one without changes closes
        // without asking. It has to be queued before close(), which raises the question and waits
        // for the answer.
        if (marcada())
            dialogos().responder(Respuesta::No);
        ventana->close();
        ventana.reset();
    }
    // The change mark is read from the "guardar" action, which is enabled only while there is
    // something to save. It needs an open window.
    bool marcada() const { return accion(ventana->toolFichero, "guardar")->isEnabled(); }
    // Writes each setting as section\key=value, for example Opciones\ActivarCashLogy=No. The
    // prefix test takes in "OpcionesTPV" as well and leaves out "Puertos". Two equal lists, taken
    // before and after an action, show that no option was added, changed or removed.
    static QStringList ajustes()
    {
        QStringList r;
        for (const ValorConfiguracion& v : LeerTodaConfiguracion())
            if (v.seccion.startsWith(QLatin1String("Opciones")))
                r << v.seccion + QLatin1Char('\\') + v.clave + QLatin1Char('=') + v.valor;
        return r;
    }
    // The index is the number of the field in the window and is not checked here. Among those used
    // below, 40 is the drawer's opening code, 50 the ticket's columns and 57 the paper cut.
    QLineEdit* campo(int i) const { return ventana->bdCampo[size_t(i)]; }
    std::unique_ptr<frmOpcionesGenerales> ventana;
};

TEST_F(PaginasDispositivos, ThePrinterListsFindTheStoredPrinterAndKeepOneNoLongerInstalled)
{
    // The length rows fix where a stored text starts to count as a printer. "[Windows]" has 9
    // characters and opens with the direct option, which is saved as an empty connection.
    // "[Windows]." has 10 and opens with the printer option; as it names no printer, the first in
    // the list is shown and "[Windows]. " plus that entry is saved.
    const struct {
        const char* nombre;
        bool cajon;                              // the drawer's page, else the ticket printer's
        std::optional<QString> conexion;         // nothing: absent
        std::optional<QString> modelo;           // TicketModelo
        bool windows;                            // the printer option shown
        QString impresora;                       // the printer list's text
        QString escribe;                         // the connection written
    } casos[] = {
        {"ausente", false, std::nullopt, std::nullopt, false, kCaja, ""},
        {"nueve_caracteres", false, "[Windows]", std::nullopt, false, kCaja, ""},
        {"diez_caracteres", false, "[Windows].", std::nullopt, true, kCaja, "[Windows]. " + kCaja},
        {"once_caracteres", false, "[Windows]. ", std::nullopt, true, kCaja, "[Windows]. " + kCaja},
        {"la_segunda", false, "[Windows]. " + kOficina, std::nullopt, true, kOficina, "[Windows]. " + kOficina},
        // Stored by name alone, before the list named where it prints.
        {"por_su_nombre", false, "[Windows]. Oficina", std::nullopt, true, kOficina, "[Windows]. " + kOficina},
        {"ya_no_instalada", false, "[Windows]. Almacén en LPT1:", std::nullopt, true,
         "(no instalada) Almacén en LPT1:", "[Windows]. Almacén en LPT1:"},
        // The payment window's choice kept in the model.
        {"desde_el_modelo", false, std::nullopt, "[Windows]. " + kOficina, true, kOficina, "[Windows]. " + kOficina},
        {"cajon_ausente", true, std::nullopt, std::nullopt, false, kCaja, ""},
        {"cajon_programa", true, "[Programa]. /usr/local/bin/abrir", std::nullopt, false, kCaja, ""},
        {"cajon_impresora", true, "[Windows]. " + kOficina, std::nullopt, true, kOficina, "[Windows]. " + kOficina},
        {"cajon_ya_no_instalada", true, "[Windows]. Vieja", std::nullopt, true, "(no instalada) Vieja",
         "[Windows]. Vieja"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each row starts from an empty store, since the save at the end of the previous row has
        // written both the connection and the model.
        limpiar();
        const char* clave = c.cajon ? "ConexionCajon" : "ConexionTicket1";
        if (c.conexion)
            tpv(clave, *c.conexion);
        if (c.modelo)
            tpv("TicketModelo", *c.modelo);
        abrir();
        QRadioButton* windows = c.cajon ? ventana->optCajonWindows : ventana->optTicket1Windows;
        QRadioButton* directo = c.cajon ? ventana->optCajonDirecto : ventana->optTicket1Directo;
        QComboBox* lista = c.cajon ? ventana->comCajonControlador : ventana->comTicket1Controlador;
        EXPECT_EQ(windows->isChecked(), c.windows);
        EXPECT_EQ(directo->isChecked(), !c.windows);
        EXPECT_EQ(lista->currentText(), c.impresora);
        EXPECT_EQ(lista->toolTip(), c.impresora);
        // The installed printers keep places 0 and 1 in each row, so an entry marked "(no
        // instalada)" can only come after them.
        EXPECT_EQ(lista->itemText(0), kCaja);
        EXPECT_EQ(lista->itemText(1), kOficina);
        // The model list shows "Epson TM-U200" even in the row where TicketModelo held a printer.
        // The save then puts a true model name back in that key and moves the printer to
        // ConexionTicket1.
        if (!c.cajon)
            EXPECT_EQ(ventana->comTicketModelo->currentText(), "Epson TM-U200");
        ASSERT_TRUE(ventana->guarda_configuracion());
        EXPECT_EQ(leerTpv(clave), c.escribe);
        if (!c.cajon)
            EXPECT_EQ(leerTpv("TicketModelo"), "Epson TM-U200");
        ventana.reset();
    }

    // Without printers the list is empty; the printer option stores the prefix alone.
    limpiar();
    // The query is replaced before the window opens, because the lists are expected to be filled
    // by then. SetUp gives the next test its two printers again.
    FijarConsultaImpresoras([] { return QStringList(); });
    abrir();
    EXPECT_EQ(ventana->comTicket1Controlador->count(), 0);
    ventana->optTicket1Windows->click();
    ASSERT_TRUE(ventana->guarda_configuracion());
    EXPECT_EQ(leerTpv("ConexionTicket1"), "[Windows]. ");
}

TEST_F(PaginasDispositivos, TheFormatListHoldsTheSalesTicketFormatsInCodeOrder)
{
    // The stored value is the whole entry, code and description. The second half of the test
    // relies on this: "2 - Ticket viejo" still carries a valid code, but it matches no entry, so
    // the first one stays.
    tpv("FormatoImpresora1", QStringLiteral("2 - Ticket ancho"));
    abrir();
    ASSERT_EQ(ventana->comFormato1->count(), 2);
    EXPECT_EQ(ventana->comFormato1->itemText(0), "1 - Ticket 80 mm");
    EXPECT_EQ(ventana->comFormato1->currentText(), "2 - Ticket ancho");
    ventana.reset();
    // A format whose description has changed leaves the first one shown.
    tpv("FormatoImpresora1", QStringLiteral("2 - Ticket viejo"));
    abrir();
    EXPECT_EQ(ventana->comFormato1->currentText(), "1 - Ticket 80 mm");
}

TEST_F(PaginasDispositivos, EachModelWritesItsPresetAndNothingElse)
{
    abrir();
    // Ticket printer: port, columns and the nine codes, in the order of the page.
    const QStringList epson = {"", "", "", "27,33,49", "27,33,1", "27,114,1", "27,114,0", "27,33,129", "27,33,01"};
    // Position 2 of the nine codes is field 57, because the comparison below starts at field 55.
    // The models that use this list differ from the others only in having a paper cut code.
    QStringList conCorte = epson;
    conCorte[2] = "27,105";
    const struct {
        const char* modelo;
        const char* puerto;
        QStringList codigos;
    } impresoras[] = {
        {"BPM", "COM 1", {"13", "", "", "14", "15", "19", "", "", ""}},
        {"Epson TM-U300", "LPT1", conCorte},
        {"Epson TM-U200", "LPT1", epson},
        {"Epson TM-U210", "LPT1", epson},
        {"Samsung SRP-250", "LPT1", epson},
        {"Samsung SRP-270", "LPT1", conCorte},
        {"PosElite", "COM 1", {"27,64", "", "27,105", "27,33,49", "27,33,1", "27,114,1", "27,114,0", "", ""}},
        {"Personalizado", "LPT1", epson},
    };
    // Two values no preset would leave by chance: 19200 in a serial field has to survive each
    // preset, while the 32 columns have to become 40.
    campo(51)->setText("19200");
    campo(50)->setText("32");
    for (const auto& m : impresoras) {
        SCOPED_TRACE(m.modelo);
        // The cut code is spoiled before each model, so a model whose preset has none must really
        // clear the field. Otherwise the empty text left by an earlier model would pass unnoticed.
        campo(57)->setText("99");
        elegir(ventana->comTicketModelo, QString::fromUtf8(m.modelo));
        EXPECT_EQ(ventana->comTicketPuerto->currentText(), m.puerto);
        EXPECT_EQ(campo(50)->text(), "40");
        QStringList codigos;
        for (int i = 55; i <= 63; ++i)
            codigos << campo(i)->text();
        EXPECT_EQ(codigos, m.codigos);
        // No serial setting is touched.
        EXPECT_EQ(campo(51)->text(), "19200");
    }
    const struct {
        const char* modelo;
        const char* puerto;
        const char* apertura;
    } cajones[] = {
        {"Serie Samsung", "COM 1", "0,0,0,0,0,0,0,0,0,0"},
        {"Impresora Epson", "LPT1", "27,112,48"},
        {"Serie Epson", "COM 1", "27,112,48"},
        {"Impresora Samsung", "LPT1", "27,112,0,10,100"},
        {"BPM (Gigant Line)", "COM 1", "27,81,48"},
        {"IBM", "COM 1", "28,30,30,30,30"},
        {"Serie IGT", "COM 1", "127"},
        {"Serie PosElite", "COM 1", "27,112,0,60,240"},
        {"Personalizado", "LPT1", "27,112,48"},
    };
    // The count ties the list to the table above it: a model added to the window without a row
    // here makes the test fail.
    EXPECT_EQ(ventana->comModelo->count(), 9);
    for (const auto& m : cajones) {
        SCOPED_TRACE(m.modelo);
        elegir(ventana->comModelo, QString::fromUtf8(m.modelo));
        EXPECT_EQ(ventana->comPuerto->currentText(), m.puerto);
        EXPECT_EQ(campo(40)->text(), m.apertura);
    }
    // The values of a row follow the field numbers in the order given beside them, not in rising
    // order. The one-line display differs from the other two in fields 38, 39 and 73: 1 line, 16
    // columns and no code in the last.
    const struct {
        const char* modelo;
        QStringList campos; // 35, 36, 37, 71, 38, 39, 72, 73
    } visores[] = {
        {"Visor BPM 2 líneas", {"4,1", "23", "67,49,88", "73,55", "2", "20", "80,49", "80,69"}},
        {"Visor BPM 1 línea", {"4,1", "23", "67,49,88", "73,55", "1", "16", "80,49", ""}},
        {"Personalizado", {"4,1", "23", "67,49,88", "73,55", "2", "20", "80,49", "80,69"}},
    };
    EXPECT_EQ(ventana->comVisorModelo->count(), 3);
    for (const auto& m : visores) {
        SCOPED_TRACE(m.modelo);
        // Another port is chosen first, so that finding "COM 2" afterwards can only come from the
        // preset.
        elegir(ventana->comVisor, QStringLiteral("COM 5"));
        elegir(ventana->comVisorModelo, QString::fromUtf8(m.modelo));
        EXPECT_EQ(ventana->comVisor->currentText(), "COM 2");
        QStringList campos;
        for (int i : {35, 36, 37, 71, 38, 39, 72, 73})
            campos << campo(i)->text();
        EXPECT_EQ(campos, m.campos);
    }
}

// What the groups of a page allow, as one text: the port group, the printer
// group, "Usar Códigos de Control" (ticked/enabled) and the serial fields.
QString estado(QWidget* puerto, QWidget* impresora, QCheckBox* codigos, QWidget* serie)
{
    // Qt reports a control as disabled when its group is, so one control from each group is enough
    // to tell the state of the whole group. Joining the flags in one text makes a failure show
    // them together.
    return QStringLiteral("puerto %1 impresora %2 codigos %3/%4 serie %5")
        .arg(int(puerto->isEnabled()))
        .arg(int(impresora->isEnabled()))
        .arg(int(codigos->isChecked()))
        .arg(int(codigos->isEnabled()))
        .arg(int(serie->isEnabled()));
}

TEST_F(PaginasDispositivos, TheOptionsAndPortsEnableTheirGroupsAsTheTablesSay)
{
    // The tick is stored as well as the printer, because the first check wants both loaded. A
    // later step shows that passing through the direct option clears the tick and that coming back
    // does not restore it.
    tpv("UsarCodigosControlTicket1", QStringLiteral("Si"));
    tpv("ConexionTicket1", "[Windows]. " + kCaja);
    abrir();
    frmOpcionesGenerales& v = *ventana;
    const auto ticket = [&] {
        return estado(v.comTicketPuerto, v.comTicket1Controlador, v.chkCodigosControlTicket1, campo(51));
    };
    const auto cajon = [&] {
        return estado(v.comPuerto, v.comCajonControlador, v.chkCodigosControlCajon, campo(41));
    };
    // Loaded: the printer option with its stored tick.
    EXPECT_EQ(ticket(), "puerto 0 impresora 1 codigos 1/1 serie 0");
    // The steps run in order on a single window, so each one starts from the state the previous
    // ones left. In "cajon_directo" the serial fields come back enabled because "COM 7" is still
    // the chosen port. Moving or removing a row changes what the later ones should expect.
    const struct {
        const char* paso;
        std::function<void()> hacer;
        std::function<QString()> estado;
        const char* esperado;
    } pasos[] = {
        {"ticket_directo", [&] { v.optTicket1Directo->click(); }, ticket, "puerto 1 impresora 0 codigos 0/0 serie 0"},
        {"ticket_com3", [&] { elegir(v.comTicketPuerto, "COM 3"); }, ticket, "puerto 1 impresora 0 codigos 0/0 serie 1"},
        {"ticket_lpt2", [&] { elegir(v.comTicketPuerto, "LPT2"); }, ticket, "puerto 1 impresora 0 codigos 0/0 serie 0"},
        {"ticket_windows", [&] { v.optTicket1Windows->click(); }, ticket, "puerto 0 impresora 1 codigos 0/1 serie 0"},
        // A preset enables the port group again, the printer option still shown.
        {"ticket_bpm", [&] { elegir(v.comTicketModelo, "BPM"); }, ticket, "puerto 1 impresora 1 codigos 0/1 serie 1"},
        {"ticket_epson", [&] { elegir(v.comTicketModelo, "Epson TM-U200"); }, ticket,
         "puerto 1 impresora 1 codigos 0/1 serie 0"},
        {"ticket_directo_otra_vez", [&] { v.optTicket1Directo->click(); }, ticket,
         "puerto 1 impresora 0 codigos 0/0 serie 0"},
        {"cajon_cargado", [] {}, cajon, "puerto 1 impresora 0 codigos 0/0 serie 0"},
        {"cajon_serie_epson", [&] { elegir(v.comModelo, "Serie Epson"); }, cajon, "puerto 1 impresora 0 codigos 0/0 serie 1"},
        {"cajon_impresora_epson", [&] { elegir(v.comModelo, "Impresora Epson"); }, cajon,
         "puerto 1 impresora 0 codigos 0/0 serie 0"},
        {"cajon_com7", [&] { elegir(v.comPuerto, "COM 7"); }, cajon, "puerto 1 impresora 0 codigos 0/0 serie 1"},
        {"cajon_windows", [&] { v.optCajonWindows->click(); }, cajon, "puerto 0 impresora 1 codigos 0/1 serie 0"},
        {"cajon_directo", [&] { v.optCajonDirecto->click(); }, cajon, "puerto 1 impresora 0 codigos 0/0 serie 1"},
    };
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.paso);
        p.hacer();
        EXPECT_EQ(p.estado(), QString::fromUtf8(p.esperado));
    }
    // The drawer's chosen option hands the focus on to its list.
    v.optCajonDirecto->setFocus();
    // Pending events run before the focus is read, so a hand-over that goes through the event loop
    // is counted too.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), v.comPuerto);
    cerrarSinGuardar();
}

TEST_F(PaginasDispositivos, EveryControlOfTheDevicePagesMarksAChange)
{
    // The drawer opens with the printer option because its control codes tick is disabled
    // otherwise, and Qt ignores click() on a disabled button. The two drawer cases below depend on
    // this.
    tpv("ConexionCajon", "[Windows]. " + kCaja);
    abrir();
    frmOpcionesGenerales& v = *ventana;
    // Each action must leave its control different from what is loaded. "comFormato1", for
    // instance, picks the second format because the first is shown when nothing is stored.
    const struct {
        const char* control;
        std::function<void()> cambiar;
    } casos[] = {
        {"chkTicketInmediato", [&] { v.chkTicketInmediato->click(); }},
        {"chkImpre58", [&] { v.optTicket1Windows->click(); }},
        {"comTicket1Controlador", [&] { v.optTicket1Windows->click(); elegir(v.comTicket1Controlador, kOficina); }},
        {"comFormato1", [&] { elegir(v.comFormato1, "2 - Ticket ancho"); }},
        {"bdCampo63", [&] { campo(63)->setText("27,33,1"); }},
        {"chkCodigosControlCajon", [&] { v.chkCodigosControlCajon->click(); }},
        {"comCajonControlador", [&] { elegir(v.comCajonControlador, kOficina); }},
        {"chkAbrirTickets", [&] { v.chkAbrirTickets->click(); }},
        {"chkVisor", [&] { v.chkVisor->click(); }},
        {"comVisor", [&] { elegir(v.comVisor, "COM 4"); }},
        // The preset over the values the fields already hold, port aside.
        {"comVisorModelo", [&] {
             elegir(v.comVisorModelo, "Visor BPM 2 líneas");
             accion(v.toolFichero, "cancelar")->trigger();
             elegir(v.comVisorModelo, "Visor BPM 2 líneas");
         }},
        {"chkActivarControlPuerto", [&] { v.chkActivarControlPuerto->click(); }},
        {"chkActivarBusquedaRazonSocial", [&] { v.chkActivarBusquedaRazonSocial->click(); }},
        {"bdCampo100", [&] { campo(100)->setText("50"); }},
        {"chkCashGuard", [&] { v.chkCashGuard->click(); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.control);
        // Cancelling reloads the stored values and clears the mark, so each case is judged on its
        // own change. The assertion that follows stops the test if a mark is left over, since the
        // later cases would then prove nothing.
        accion(v.toolFichero, "cancelar")->trigger();
        ASSERT_FALSE(marcada());
        c.cambiar();
        EXPECT_TRUE(marcada());
    }
    cerrarSinGuardar();
}

TEST_F(PaginasDispositivos, TheCashMachinesExcludeEachOtherAndLockTheOthersFrame)
{
    // The store holds both machines as active, a state the window does not allow. On loading,
    // CashGuard wins and CashLogy shows unticked. That correction does not count as a change by
    // the user, but the next save writes it down as "No".
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ActivarCashLogy"), QStringLiteral("Si"));
    GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ActivarCashGuard"), QStringLiteral("Si"));
    abrir();
    frmOpcionesGenerales& v = *ventana;
    EXPECT_TRUE(v.chkCashGuard->isChecked());
    EXPECT_FALSE(v.chkcashLogy->isChecked());
    // The casts give the list a single element type, which the range loop needs because the
    // controls are of different classes.
    for (QWidget* w : {static_cast<QWidget*>(v.chkcashLogy), static_cast<QWidget*>(campo(45)),
                       static_cast<QWidget*>(v.cmdConectarCashlogy), static_cast<QWidget*>(v.cmdBackOfiicelogy)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(v.frmCashGuard->isEnabled());
    EXPECT_FALSE(marcada());
    ASSERT_TRUE(v.guarda_configuracion());
    EXPECT_EQ(LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ActivarCashLogy")), "No");
    EXPECT_EQ(LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ActivarCashGuard")), "Si");
    // Unticking CashGuard frees CashLogy's frame, CashLogy still unticked.
    v.chkCashGuard->click();
    EXPECT_TRUE(v.frmcashLogy->isEnabled());
    EXPECT_FALSE(v.chkcashLogy->isChecked());
    EXPECT_TRUE(marcada());
    // Ticking CashLogy locks CashGuard's.
    v.chkcashLogy->click();
    // Locking has to reach both the frame and the tick box, or CashGuard could still be switched
    // on beside CashLogy.
    EXPECT_FALSE(v.frmCashGuard->isEnabled());
    EXPECT_FALSE(v.chkCashGuard->isEnabled());
    cerrarSinGuardar();
}

TEST_F(PaginasDispositivos, ATypedValueTheDevicesCouldNotReadIsRefusedAndNothingIsStored)
{
    pruebas::CarpetaTemporal carpeta;
    // The path names a file that does not exist yet, so its absence at the end proves that nothing
    // was printed.
    puerto("LPT1", carpeta.ruta(QStringLiteral("lpt1")));
    abrir();
    const QStringList antes = ajustes();
    // Each text fails for a different reason: a semicolon in place of the comma, a letter outside
    // the allowed set, a code of 480 that does not fit in one byte, a speed of 0, and a port above
    // 65535. Only the start of each message is compared.
    const struct {
        int campo;
        const char* texto;
        int pagina;
        const char* motivo;
    } casos[] = {
        {57, "27;105", kPaginaImpresoraTickets, "El campo «Corte de Papel» debe ser una lista de códigos"},
        {54, "X", kPaginaImpresoraTickets, "El campo «Paridad» debe ser N, E, O, M o S: «X» no lo es."},
        {40, "27,112,480", kPaginaCajon, "El campo «Apertura»"},
        {31, "0", kPaginaVisor, "El campo «Velocidad»"},
        {46, "70000", kPaginaAutoCobro, "El campo «Puerto» debe ser un número de puerto de 1 a 65535"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // The earlier value is put back at the end of the round, so each save meets one bad field
        // only and the message can be tied to it.
        const QString anterior = campo(c.campo)->text();
        campo(c.campo)->setText(QString::fromUtf8(c.texto));
        // The window is moved to the general page first. Finding c.pagina in front afterwards
        // shows that the refusal brought the user to the field at fault.
        ventana->lvCategorias->setCurrentItem(ventana->lvCategorias->topLevelItem(kPaginaGeneral));
        dialogos().responder(Respuesta::Aceptar);
        EXPECT_FALSE(ventana->guarda_configuracion());
        ASSERT_EQ(dialogos().textos().size(), 1);
        EXPECT_TRUE(dialogos().textos().front().startsWith(QString::fromUtf8(c.motivo)))
            << dialogos().textos().front().toStdString();
        EXPECT_EQ(ventana->tabFichero->currentIndex(), c.pagina);
        EXPECT_EQ(ajustes(), antes);
        dialogos().reiniciar();
        campo(c.campo)->setText(anterior);
    }
    // The test button refuses the same way and prints nothing.
    campo(57)->setText("27;105");
    dialogos().responder(Respuesta::Aceptar);
    ventana->btnProbarImpresora->click();
    EXPECT_EQ(dialogos().textos().size(), 1);
    EXPECT_EQ(ajustes(), antes);
    EXPECT_FALSE(QFile::exists(carpeta.ruta(QStringLiteral("lpt1"))));
    cerrarSinGuardar();
}

TEST_F(PaginasDispositivos, TheTicketPrinterTestStoresItsPageAlonePrintsAndTellsAFailure)
{
    pruebas::CarpetaTemporal carpeta;
    const QString lpt = carpeta.ruta(QStringLiteral("lpt1"));
    puerto("LPT1", lpt);
    abrir();
    // An edit on another page is left pending on purpose. The test button may store the ticket
    // page only, so "ComprobarNIF" must still be absent and the mark must remain afterwards.
    ventana->controles(kPaginaGeneral).casilla(QStringLiteral("chkNIF"))->click();
    campo(50)->setText("32");
    ventana->btnProbarImpresora->click();
    // No dialog means that the test print succeeded. The texts are joined into the failure message
    // to tell what went wrong.
    EXPECT_TRUE(dialogos().textos().isEmpty()) << dialogos().textos().join('|').toStdString();
    EXPECT_TRUE(leerFichero(lpt).contains("** TICKET DE PRUEBA **"));
    // This page stored, the others not, and the window still marked changed.
    EXPECT_EQ(leerTpv("TicketNumeroColumnas"), "32");
    EXPECT_EQ(leerTpv("TicketPuerto"), "LPT1");
    EXPECT_EQ(LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ComprobarNIF")), QString());
    EXPECT_TRUE(marcada());

    // Through the printer with its codes: a raw job, here written to a file.
    const QString cola = carpeta.ruta(QStringLiteral("cola.prn"));
    QString impresoraUsada;
    // The factory keeps references to two local variables, so it is replaced again before this
    // test ends. It also notes the printer it was asked for, which must be the bare name "Oficina"
    // and not the list entry with its device.
    FijarFabricaSalidaTicket([&](const ImpresoraTicket& i) -> std::unique_ptr<SalidaBruta> {
        impresoraUsada = i.impresora;
        return std::make_unique<SalidaFichero>(cola);
    });
    ventana->optTicket1Windows->click();
    elegir(ventana->comTicket1Controlador, kOficina);
    ventana->chkCodigosControlTicket1->click();
    // The code is typed just before the button is pressed and never saved by hand. Finding it in
    // the job shows that the button works with the page as it stands.
    campo(58)->setText("27,33,49");
    ventana->btnProbarImpresora->click();
    EXPECT_TRUE(dialogos().textos().isEmpty()) << dialogos().textos().join('|').toStdString();
    EXPECT_EQ(impresoraUsada, "Oficina");
    // The large print of the total goes with the code just typed.
    EXPECT_TRUE(leerFichero(cola).contains(bytes({27, 33, 49}) + "       Total:"));
    EXPECT_TRUE(leerFichero(cola).contains("** TICKET DE PRUEBA **"));
    EXPECT_EQ(leerTpv("ConexionTicket1"), "[Windows]. " + kOficina);

    // A port that cannot be written is told, not passed over.
    FijarFabricaSalidaTicket({});
    ventana->optTicket1Directo->click();
    // The folder does not exist, so the file cannot be created and the write fails. The route is
    // changed with the window open, which shows that it is read again at the time of printing.
    puerto("LPT1", carpeta.ruta(QStringLiteral("no/existe/lpt1")));
    dialogos().responder(Respuesta::Aceptar);
    ventana->btnProbarImpresora->click();
    EXPECT_EQ(dialogos().textos().size(), 1);
    dialogos().reiniciar();
    cerrarSinGuardar();
}

TEST_F(PaginasDispositivos, TheDrawerAndDisplayTestsStoreTheirPageAndDriveTheirPorts)
{
    pruebas::Pseudoterminal cajon;
    pruebas::Pseudoterminal visor;
    ASSERT_TRUE(cajon.valido() && visor.valido());
    // The terminals are tied to the ports the presets choose: "Serie Epson" sets the drawer to
    // "COM 1" and the display preset sets "COM 2".
    puerto("COM 1", cajon.nombre());
    puerto("COM 2", visor.nombre());
    abrir();
    elegir(ventana->comModelo, QStringLiteral("Serie Epson"));
    ventana->btnProbar->click();
    EXPECT_EQ(cajon.leer(3), bytes({27, 112, 48}));
    EXPECT_EQ(leerTpv("PuertoCajon"), "COM 1");
    EXPECT_EQ(leerTpv("ModeloCajon"), "Serie Epson");

    elegir(ventana->comVisorModelo, QStringLiteral("Visor BPM 1 línea"));
    ventana->btnVisor->click();
    // The character set and the clearing, each framed, then line 1 cut to 16.
    EXPECT_EQ(visor.leer(27), bytes({4, 1, 73, 55, 23, 4, 1, 67, 49, 88, 23}) + "Texto Prueba Lin");
    EXPECT_TRUE(dialogos().textos().isEmpty()) << dialogos().textos().join('|').toStdString();
    EXPECT_EQ(leerTpv("VisorNumLineas"), "1");
    EXPECT_TRUE(marcada());

    // Ports that cannot be opened: each device says so.
    pruebas::CarpetaTemporal carpeta;
    puerto("COM 1", carpeta.ruta(QStringLiteral("no/hay/tty1")));
    puerto("COM 2", carpeta.ruta(QStringLiteral("no/hay/tty2")));
    dialogos().responder(Respuesta::Aceptar);
    ventana->btnProbar->click();
    EXPECT_EQ(dialogos().textos(), QStringList{MensajeErrorCajon});
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    ventana->btnVisor->click();
    ASSERT_EQ(dialogos().textos().size(), 1);
    // Only the fixed start of the display's message is compared, because what follows tells the
    // cause.
    EXPECT_TRUE(dialogos().textos().front().startsWith("El visor no ha mostrado la prueba: "));
    dialogos().reiniciar();
    cerrarSinGuardar();
}

TEST_F(PaginasDispositivos, WithoutC153NoTestButtonStoresOrSendsAnything)
{
    pruebas::CarpetaTemporal carpeta;
    pruebas::Pseudoterminal pty;
    ASSERT_TRUE(pty.valido());
    puerto("LPT1", carpeta.ruta(QStringLiteral("lpt1")));
    puerto("COM 1", pty.nombre());
    // Both serial ports lead to the same terminal, so the single read at the end covers the drawer
    // and the display.
    puerto("COM 2", pty.nombre());
    UsuarioActual = QStringLiteral("sinC153");
    abrir();
    const QStringList antes = ajustes();
    elegir(ventana->comModelo, QStringLiteral("Serie Epson"));
    elegir(ventana->comVisorModelo, QStringLiteral("Visor BPM 1 línea"));
    // The display's port is chosen after its model, because the model's preset sets "COM 2" and
    // would undo the choice.
    elegir(ventana->comVisor, QStringLiteral("COM 1"));
    for (QPushButton* b : {ventana->btnProbarImpresora, ventana->btnProbar, ventana->btnVisor}) {
        SCOPED_TRACE(b->objectName().toStdString());
        dialogos().responder(Respuesta::Aceptar);
        b->click();
        EXPECT_EQ(dialogos().textos(), QStringList{"El usuario actual sinC153 no tiene acceso a esta opción."});
        EXPECT_EQ(dialogos().preguntas().front().icono, Icono::Critico);
        dialogos().reiniciar();
    }
    EXPECT_EQ(ajustes(), antes);
    EXPECT_FALSE(QFile::exists(carpeta.ruta(QStringLiteral("lpt1"))));
    // An empty read means that no byte reached the terminal from any of the buttons, which
    // completes the check that no setting changed and no file was printed.
    EXPECT_EQ(pty.leer(1), QByteArray());
    cerrarSinGuardar();
}

TEST_F(PaginasDispositivos, TheCashlogyButtonsConnectAndAskForTheBackOfficeOnlyOnceReady)
{
    pruebas::ConectorFalso peer;
    pruebas::prepararEnlaceCashlogy(peer, 400);
    abrir();
    // Before the machine is ready: refused, nothing sent.
    dialogos().responder(Respuesta::Aceptar);
    ventana->cmdBackOfiicelogy->click();
    EXPECT_EQ(dialogos().textos(), QStringList{"Cajón no activo espere a que se conecte"});
    EXPECT_EQ(peer.conexiones, 0);
    dialogos().reiniciar();
    // Connecting, with CashLogy unticked: the link's own address and port.
    ASSERT_FALSE(ventana->chkcashLogy->isChecked());
    // The connection uses the port held by the shared link object and not the one on the page, so
    // the false connector's port is set there directly.
    fmCashLogy::instancia().txtPort = QString::number(peer.puerto());
    dialogos().responder(Respuesta::Aceptar);
    ventana->cmdConectarCashlogy->click();
    EXPECT_EQ(dialogos().textos(),
              QStringList{"El cajón Tarda unos minutos en iniciarse\r\n Espere a que salga el mensaje de confirmación"});
    dialogos().reiniciar();
    // The connection is made in the background, so the test waits for it. It stops here if it
    // never comes, because the steps after it need a connected peer.
    ASSERT_TRUE(pruebas::esperarHasta([&] { return peer.conexiones == 1; }));
    pruebas::conectarCashlogyPreparado(peer);
    ventana->cmdBackOfiicelogy->click();
    EXPECT_TRUE(pruebas::esperarHasta([&] { return peer.recibio("#G#1#1#1#1#1#1#1#1#1#1#1#1#1#"); }));
    EXPECT_FALSE(marcada());
    // The window is destroyed before the shared link is released, so it is not left alive over a
    // link that is gone.
    ventana.reset();
    pruebas::soltarEnlaceCashlogy();
}

TEST_F(PaginasDispositivos, TheRegionPagesButtonsOpenTheirWindowsModallyAndLeaveThePagesAsTheyWere)
{
    RegistrarVentanasTbai();
    abrir();
    // An edit is left unsaved so that the loop can check that opening each window neither stores
    // it, nor loses it, nor clears the mark.
    campo(7)->setText("IGIC");
    const QStringList antes = ajustes();
    for (QPushButton* b : {ventana->cmd_log, ventana->cmdTransaciones, ventana->cMDFacturaElectro}) {
        SCOPED_TRACE(b->objectName().toStdString());
        QString abierta;
        QTimer reloj;
        reloj.setInterval(10);
        // click() does not return while the modal window is open, so the window has to be closed
        // from inside its own event loop. The timer looks every 10 ms, notes the name and rejects
        // the dialog. If none opens, the name stays empty and the comparison below fails.
        QObject::connect(&reloj, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                abierta = d->objectName();
                d->reject();
            }
        });
        reloj.start();
        b->click();
        reloj.stop();
        EXPECT_EQ(abierta, b == ventana->cmd_log           ? "frmHistoricoLog"
                           : b == ventana->cmdTransaciones ? "FrmHistoricoLey"
                                                           : "frmFacElectrCon");
        EXPECT_TRUE(dialogos().textos().isEmpty()) << dialogos().textos().join('|').toStdString();
        EXPECT_EQ(campo(7)->text(), "IGIC");
        EXPECT_TRUE(marcada());
        EXPECT_EQ(ajustes(), antes);
    }
    cerrarSinGuardar();
}

// The printer pages with a printer chosen, one no longer installed and a
// long device name, at the size the window takes on a screen of 1024 × 768
// (pictures written when BRV_CAPTURAS names a folder): nothing runs past
// the page.
TEST_F(PaginasDispositivos, ThePrinterPagesFitTheScreenWithLongPrinterEntries)
{
    FijarDispositivosImpresoras([](const QString& nombre) {
        return QStringLiteral("usb://EPSON/TM-T20II?serial=5839485734958734&interface=1&") + nombre;
    });
    // This printer is not among the two installed, so its entry also carries the "(no instalada)"
    // prefix and is longer still.
    tpv("ConexionTicket1", QStringLiteral("[Windows]. Impresora del mostrador de la entrada en usb://EPSON/TM-T88V"));
    tpv("ConexionCajon", QStringLiteral("[Windows]. Caja"));
    abrir();
    const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS");
    for (int i : {kPaginaImpresoraTickets, kPaginaCajon}) {
        ventana->lvCategorias->setCurrentItem(ventana->lvCategorias->topLevelItem(i));
        QApplication::processEvents();
        QWidget* pagina = ventana->tabFichero->currentWidget();
        // The right edge of each control is turned into the page's coordinates, so controls nested
        // in groups are measured against the same width. Hidden ones are skipped, as their
        // geometry does not matter to the user.
        for (QWidget* w : pagina->findChildren<QWidget*>())
            if (w->isVisibleTo(ventana.get()))
                EXPECT_LE(w->mapTo(pagina, QPoint(w->width(), 0)).x(), pagina->width()) << w->objectName().toStdString();
        if (!carpeta.isEmpty())
            ventana->grab().save(QDir(carpeta).filePath(QStringLiteral("dispositivos_%1.png").arg(i)));
    }
    EXPECT_LE(ventana->frameGeometry().width(), 1024);
}

} // namespace

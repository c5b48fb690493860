// The print dialog's rules without its window: the captions a table gives,
// the copies, and the records a run prints, each copy of each record seen
// through a print seam that records the calls instead of printing.

#include "ApoyoImpresion.h"
#include "core/Rutas.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"
#include "printing/ImpresionDocumentos.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>

using namespace pruebas;
using brv::ModoImpresion;
using brv::PosicionBusqueda;

namespace {

// ---- captions ----------------------------------------------------------------------

struct CasoTextos {
    // The table's name is the input; the other four are the captions expected from it.
    const char* tabla;
    const char* titulo;
    const char* actual;
    const char* seleccion;
    const char* todos;
};

// Needs no company or database: the captions come from the table's name alone.
class TextosImpresion : public ::testing::TestWithParam<CasoTextos> {};

TEST_P(TextosImpresion, DelNombreDeLaTabla)
{
    const CasoTextos& c = GetParam();
    const brv::TextosImpresion t = brv::TextosDialogoImpresion(QString::fromUtf8(c.tabla));
    EXPECT_EQ(t.titulo.toStdString(), c.titulo);
    EXPECT_EQ(t.actual.toStdString(), c.actual);
    EXPECT_EQ(t.seleccion.toStdString(), c.seleccion);
    EXPECT_EQ(t.todos.toStdString(), c.todos);
    // The search caption is not spelled out in the cases: it is built from the record name that
    // NombreRegistroImpresion gives, in lower case, so a change there moves both sides of this
    // check.
    EXPECT_EQ(t.busqueda, QStringLiteral("Búsqueda de ") + brv::NombreRegistroImpresion(c.tabla).toLower());
}

INSTANTIATE_TEST_SUITE_P(
    Tablas, TextosImpresion,
    ::testing::Values(
        CasoTextos{"Cabecera Albaranes de Venta", "Imprimir Albaranes de Venta", "Albaranes de Venta actual",
                   "Selección de albaranes de venta", "Todos los albaranes de venta"},
        // The article follows the kind's first word, not the last.
        CasoTextos{"Cabecera Facturas de Venta", "Imprimir Facturas de Venta", "Facturas de Venta actual",
                   "Selección de facturas de venta", "Todas las facturas de venta"},
        CasoTextos{"Cabecera Notas de Compra", "Imprimir Notas de Compra", "Notas de Compra actual",
                   "Selección de notas de compra", "Todas las notas de compra"},
        CasoTextos{"Ingresos", "Imprimir Ingresos", "Ingresos actual", "Selección de ingresos", "Todos los ingresos"},
        CasoTextos{"Cabecera", "Imprimir Cabecera", "Cabecera actual", "Selección de cabecera", "Todos los cabecera"},
        CasoTextos{"Cabecera X", "Imprimir X", "X actual", "Selección de x", "Todos los x"}));

// ---- copies ------------------------------------------------------------------------

TEST(CopiasImpresion, VaciasOCeroUnaYLoDemasSeRechazaConSuMotivo)
{
    // Each text with the copies it must give; 0 marks a refusal. An empty box and a single "0"
    // both mean one copy, while "00" is refused, so the text itself matters and not just its
    // number. Spaces around a number are ignored.
    const std::pair<const char*, int> casos[] = {
        {"", 1}, {"0", 1}, {"1", 1}, {"3", 3}, {"99", 99}, {" 2 ", 2},
        // Refused: nothing would print, or too many, or no number.
        {"00", 0}, {"100", 0}, {"abc", 0}, {"-2", 0}, {"2,5", 0},
    };
    for (const auto& [texto, copias] : casos) {
        const brv::CopiasImpresion c = brv::LeerCopiasImpresion(QString::fromUtf8(texto));
        EXPECT_EQ(c.copias, copias) << texto;
        // A reason must be present exactly when the copies are 0: an accepted text carries none,
        // and a refused one has to say why.
        EXPECT_EQ(c.motivo.isEmpty(), copias > 0) << texto;
    }
}

// ---- search ------------------------------------------------------------------------

struct CasoBusqueda {
    // A record's value, the text searched in it, where the text must stand, whether capitals
    // count, and the expected answer.
    const char* valor;
    const char* texto;
    PosicionBusqueda posicion;
    bool mayusculas;
    bool coincide;
};

class Busqueda : public ::testing::TestWithParam<CasoBusqueda> {};

// Tries the comparison alone, without a database; BusquedaCadaRegistroUnaVezEnSusCopias below runs
// the same rules over stored invoices.
TEST_P(Busqueda, Coincide)
{
    const CasoBusqueda& c = GetParam();
    EXPECT_EQ(brv::CoincideBusqueda(QString::fromUtf8(c.valor), QString::fromUtf8(c.texto), c.posicion, c.mayusculas),
              c.coincide)
        << c.valor << " / " << c.texto;
}

// "ana" stands twice inside BANANAS but not at its end, so Contiene matches and Termina does not.
// An empty text matches at the start or the end of a value, even an empty one, but Contiene finds
// it only in a value that has some text.
INSTANTIATE_TEST_SUITE_P(
    Casos, Busqueda,
    ::testing::Values(CasoBusqueda{"BANANAS", "ana", PosicionBusqueda::Contiene, false, true},
                      CasoBusqueda{"MARIANA", "ana", PosicionBusqueda::Contiene, false, true},
                      CasoBusqueda{"ANA", "ana", PosicionBusqueda::Contiene, false, true},
                      CasoBusqueda{"ANA", "ana", PosicionBusqueda::Contiene, true, false},
                      CasoBusqueda{"MARIANA", "ana", PosicionBusqueda::Termina, false, true},
                      CasoBusqueda{"BANANAS", "ana", PosicionBusqueda::Termina, false, false},
                      CasoBusqueda{"MARIANA", "mar", PosicionBusqueda::Empieza, false, true},
                      CasoBusqueda{"MARIANA", "mar", PosicionBusqueda::Empieza, true, false},
                      CasoBusqueda{"MARIANA", "", PosicionBusqueda::Empieza, false, true},
                      CasoBusqueda{"", "", PosicionBusqueda::Termina, false, true},
                      CasoBusqueda{"", "", PosicionBusqueda::Contiene, false, false},
                      CasoBusqueda{"X", "", PosicionBusqueda::Contiene, false, true}));

// ---- runs --------------------------------------------------------------------------

struct Llamada {
    // What one call of the print seam received. Without a surface, superficie is false and
    // impresora stays empty, which is how a ticket is told from a page.
    qint32 formato = 0, numero = 0;
    bool superficie = false;
    QString impresora;
    // Member by member, so that a whole run can be compared with a list of expected calls, order
    // included.
    bool operator==(const Llamada&) const = default;
};

// A company with invoices 1 to 6 of several customers and dates, a page
// format 1 and a ticket format 2 of invoices, two printers, and a print
// seam that keeps each call.
class RunImpresion : public ConEmpresaImpresion {
protected:
    void SetUp() override
    {
        // Has to come first: it prepares the empresa that the inserts below write to.
        ConEmpresaImpresion::SetUp();
        // Fixed printers make the results independent of those installed on the computer that runs
        // the tests.
        brv::FijarConsultaImpresoras([] { return QStringList{"Oficina", "Almacen"}; });
        InsertarFormatoPagina(empresa->bd(), 1, "Facturas de Venta", 9);
        InsertarFormatoPagina(empresa->bd(), 2, "Facturas de Venta", 0, {{"Ticket", true}});
        // The values are chosen for the searches and conditions below: names with "ana" whole,
        // inside and at the end, one with an apostrophe, two invoices on the same day, and two for
        // each customer. Number 6 has no name and is stored as Null, to tell an absent value from
        // a text.
        const std::tuple<int, const char*, QDate, int> facturas[] = {
            {1, "ANA", QDate(2024, 1, 30), 7},     {2, "BANANAS", QDate(2024, 1, 31), 7},
            {3, "MARIANA", QDate(2024, 1, 31), 8}, {4, "O'Brien", QDate(2024, 2, 1), 8},
            {5, "Pedro", QDate(2024, 2, 2), 9},    {6, nullptr, QDate(2024, 2, 3), 9},
        };
        for (const auto& [n, nombre, fecha, cliente] : facturas)
            empresa->insertar("Cabecera Facturas de Venta",
                              {{"Numero", n}, {"Razon Social", nombre ? QVariant(QString::fromUtf8(nombre)) : QVariant()},
                               {"Fecha", QDateTime(fecha, QTime())}, {"Cliente", cliente}, {"Moneda", 2}});
    }
    void TearDown() override
    {
        // The printer query is set through a free function and not in the fixture, so it must be
        // put back here or it would stay for the tests that follow.
        brv::FijarConsultaImpresoras({});
        ConEmpresaImpresion::TearDown();
    }
    // A request that is valid as it stands, for invoice 2 in the page format; each test changes
    // only what it is about. The printer is the second of the list, so a run that took the first
    // one instead would show.
    brv::PeticionImpresionDocumentos peticion(ModoImpresion modo)
    {
        brv::PeticionImpresionDocumentos p;
        p.tabla = "Cabecera Facturas de Venta";
        p.CodigoFormato = 1;
        p.CodigoRegistro = "2";
        p.modo = modo;
        p.impresora = "Almacen";
        return p;
    }
    // Runs the request with a seam in place of the printing and answers each call with success, so
    // the run goes on to its end. The calls are added to llamadas, which is not emptied here: a
    // test that prints more than once must clear it between runs.
    brv::ResultadoImpresionDocumentos imprimir(const brv::PeticionImpresionDocumentos& p)
    {
        return brv::ImprimirDocumentos(p, [this](qint32 f, qint32 n, brv::SuperficieImpresion* s) {
            // The surface is null for a ticket format, so its name is read only when there is one.
            llamadas.push_back({f, n, s != nullptr, s ? s->nombre() : QString()});
            brv::EstadoImpresionDocumento e;
            e.impreso = true;
            return e;
        });
    }
    // The record of each call in the order printed; a record appears once for every copy.
    std::vector<qint32> numeros() const
    {
        std::vector<qint32> r;
        for (const Llamada& l : llamadas)
            r.push_back(l.numero);
        return r;
    }
    std::vector<Llamada> llamadas;
};

TEST_F(RunImpresion, ActualEnSusCopiasEnLaImpresoraElegida)
{
    brv::PeticionImpresionDocumentos p = peticion(ModoImpresion::Actual);
    // Invoice 15 is not among the six of the fixture, and the run still prints it: the current
    // record's number comes from the request and is not looked up in the table first.
    p.CodigoRegistro = "15";
    p.copias = "2";
    const brv::ResultadoImpresionDocumentos r = imprimir(p);
    EXPECT_TRUE(r.correcto()) << r.motivo.toStdString();
    EXPECT_EQ(llamadas, (std::vector<Llamada>{{1, 15, true, "Almacen"}, {1, 15, true, "Almacen"}}));
    // Two calls but one entry: impresos lists records, not copies.
    EXPECT_EQ(r.impresos, QList<qint32>{15});
    EXPECT_EQ(r.copias, 2);
}

TEST_F(RunImpresion, FormatoDeTicketVaALaImpresoraDeTickets)
{
    brv::PeticionImpresionDocumentos p = peticion(ModoImpresion::Actual);
    p.CodigoFormato = 2;
    imprimir(p);
    // The request names "Almacen", yet the seam gets no surface: a ticket format leaves the
    // printer chosen in the request aside.
    EXPECT_EQ(llamadas, (std::vector<Llamada>{{2, 2, false, QString()}}));
}

TEST_F(RunImpresion, BusquedaCadaRegistroUnaVezEnSusCopias)
{
    struct Caso {
        const char* nombre;
        const char* texto;
        PosicionBusqueda posicion;
        bool mayusculas;
        const char* copias;
        std::vector<qint32> esperados;
    };
    // The copies of a record come out together, 1, 1, 1 and then 2, 2, 2, not as three full sets.
    // A search that finds nothing is still a correct run with no calls. The copies "" and "0"
    // check again, through a whole run, that both mean one.
    const Caso casos[] = {
        // ana is twice in BANANAS: printed once, in its three copies.
        {"contiene", "ana", PosicionBusqueda::Contiene, false, "3", {1, 1, 1, 2, 2, 2, 3, 3, 3}},
        {"contieneMayusculas", "ana", PosicionBusqueda::Contiene, true, "1", {}},
        {"termina", "ana", PosicionBusqueda::Termina, false, "", {1, 3}},
        {"empieza", "mar", PosicionBusqueda::Empieza, false, "0", {3}},
        {"empiezaMayusculas", "mar", PosicionBusqueda::Empieza, true, "1", {}},
        // An empty text: every record at its start, the empty name (a Null) too.
        {"vacioEmpieza", "", PosicionBusqueda::Empieza, false, "1", {1, 2, 3, 4, 5, 6}},
        {"vacioContiene", "", PosicionBusqueda::Contiene, false, "1", {1, 2, 3, 4, 5}},
    };
    for (const Caso& c : casos) {
        // The company and the recorded calls are the same for all cases, so the calls of the
        // previous case have to go first.
        llamadas.clear();
        brv::PeticionImpresionDocumentos p = peticion(ModoImpresion::Busqueda);
        p.campoBusqueda = "Razon Social";
        p.textoBusqueda = QString::fromUtf8(c.texto);
        p.posicion = c.posicion;
        p.mayusculas = c.mayusculas;
        p.copias = QString::fromUtf8(c.copias);
        const brv::ResultadoImpresionDocumentos r = imprimir(p);
        EXPECT_TRUE(r.correcto()) << c.nombre << ": " << r.motivo.toStdString();
        EXPECT_EQ(numeros(), c.esperados) << c.nombre;
    }
}

struct CasoSeleccion {
    const char* nombre;
    // The two rows of conditions of the dialog, in their order. Each holds whether it is in use,
    // the column, the comparison and the value as typed.
    brv::CondicionImpresion cero, uno;
    // True joins the rows with "and", false with "or"; it counts only when both rows are in use.
    bool unirConY;
    std::vector<qint32> esperados;
    const char* motivo; // a part of the refusal; nullptr when it prints
};

// Takes WithParamInterface and not TestWithParam, because RunImpresion already is a test fixture
// and a second one as base would make the class ambiguous.
class SeleccionImpresion : public RunImpresion, public ::testing::WithParamInterface<CasoSeleccion> {};

TEST_P(SeleccionImpresion, CondicionesConSuTipo)
{
    const CasoSeleccion& c = GetParam();
    brv::PeticionImpresionDocumentos p = peticion(ModoImpresion::Seleccion);
    p.condiciones = {c.cero, c.uno};
    p.unirConY = c.unirConY;
    const brv::ResultadoImpresionDocumentos r = imprimir(p);
    // Checked for the refusals too: their expected list is empty, so a refused condition must not
    // have printed anything before its reason was given.
    EXPECT_EQ(numeros(), c.esperados);
    if (c.motivo)
        EXPECT_TRUE(r.motivo.contains(QString::fromUtf8(c.motivo))) << r.motivo.toStdString();
    else
        EXPECT_TRUE(r.correcto()) << r.motivo.toStdString();
}

// A row that is not in use, for the cases that need one condition or none.
const brv::CondicionImpresion kNinguna{};

// Dates are read as day/month/year, so 31/01/2024 finds invoices 2 and 3, and 31/02/2024 is
// refused as no date. In "Numero", customers from 8 up are invoices 3 to 6, and a number below 5
// leaves 3 and 4. Finding nothing is not an error, unlike a value of the wrong type, an unknown
// column or an unknown comparison. The last argument names each test after nombre, which must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, SeleccionImpresion,
    ::testing::Values(
        CasoSeleccion{"SinCondicionesTodosEnOrden", kNinguna, kNinguna, true, {1, 2, 3, 4, 5, 6}, nullptr},
        CasoSeleccion{"FechaDiaMesAnyo", {true, "Fecha", "=", "31/01/2024"}, kNinguna, true, {2, 3}, nullptr},
        CasoSeleccion{"Apostrofo", {true, "Razon Social", "=", "O'Brien"}, kNinguna, true, {4}, nullptr},
        CasoSeleccion{"Numero", {true, "Cliente", ">=", "8"}, {true, "Numero", "<", "5"}, true, {3, 4}, nullptr},
        CasoSeleccion{"UnaUOtra", {true, "Cliente", "=", "7"}, {true, "Numero", "=", "6"}, false, {1, 2, 6}, nullptr},
        // Row 1 alone: its condition, whatever the join says.
        CasoSeleccion{"SoloLaSegunda", {false, "Cliente", "=", "7"}, {true, "Cliente", "<>", "9"}, false,
                      {1, 2, 3, 4}, nullptr},
        CasoSeleccion{"NingunoCumple", {true, "Razon Social", "=", "Nadie"}, kNinguna, true, {}, nullptr},
        CasoSeleccion{"NumeroQueNoLoEs", {true, "Cliente", "=", "siete"}, kNinguna, true, {}, "no es un número"},
        CasoSeleccion{"FechaQueNoLoEs", {true, "Fecha", "=", "31/02/2024"}, kNinguna, true, {}, "no es una fecha"},
        CasoSeleccion{"ColumnaQueNoExiste", {true, "Numero] OR 1=1 --", "=", "1"}, kNinguna, true, {},
                      "no tiene la columna"},
        CasoSeleccion{"ComparacionQueNoLoEs", {true, "Cliente", "= 7 OR 1", "1"}, kNinguna, true, {},
                      "no es una comparación"}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(RunImpresion, RechazosDeUnaVez)
{
    struct Caso {
        const char* nombre;
        // Spoils one thing in a request that is otherwise valid, so the refusal can only come from
        // that change.
        std::function<void(brv::PeticionImpresionDocumentos&)> cambiar;
        const char* motivo;
    };
    // A table that exists but holds no documents, such as "Clientes", is refused with the same
    // words as one that does not exist. The expected text is just a part of the reason.
    const Caso casos[] = {
        {"copias00", [](auto& p) { p.copias = "00"; }, "no se imprime nada"},
        {"copias100", [](auto& p) { p.copias = "100"; }, "más de 99"},
        {"tablaDeOtraCosa", [](auto& p) { p.tabla = "Clientes"; }, "no es ninguna de las tablas"},
        {"tablaQueNoExiste", [](auto& p) { p.tabla = "Cabecera Facturas de Ventas"; }, "no es ninguna de las tablas"},
        {"formatoQueNoExiste", [](auto& p) { p.CodigoFormato = 99; }, "No existe el formato de impresión 99"},
        {"registroSinNumero", [](auto& p) { p.CodigoRegistro = ""; }, "no tiene un número"},
    };
    for (const Caso& c : casos) {
        llamadas.clear();
        brv::PeticionImpresionDocumentos p = peticion(ModoImpresion::Actual);
        c.cambiar(p);
        const brv::ResultadoImpresionDocumentos r = imprimir(p);
        EXPECT_TRUE(r.motivo.contains(QString::fromUtf8(c.motivo))) << c.nombre << ": " << r.motivo.toStdString();
        // Each refusal comes before the first print call, so no page is left half way through a
        // run.
        EXPECT_TRUE(llamadas.empty()) << c.nombre;
    }
}

TEST_F(RunImpresion, SinImpresorasCadaCopiaSaleEnUnPdfQueNombraLaImpresoraYUnTicketImprime)
{
    // Replaces the two printers of the fixture; TearDown resets the query afterwards.
    brv::FijarConsultaImpresoras([] { return QStringList(); });
    // Format 1 gets a fixed text and a field of the record, so that the PDF has something to read:
    // "FACTURA" shows that the format was used, and "BANANAS" that the record was invoice 2.
    InsertarElementoFormato(empresa->bd(), 1, "Cabecera", 1, "Texto Fijo", 2, 1, "DejaVu Sans", {{"Texto", "FACTURA"}});
    InsertarElementoFormato(empresa->bd(), 1, "Cabecera", 2, "Razon Social", 2, 2, "DejaVu Sans");
    // The window's printer list is empty: the run is given no printer's name.
    brv::PeticionImpresionDocumentos p = peticion(ModoImpresion::Actual);
    p.impresora.clear();
    p.copias = "2";
    // Called without the seam, unlike the other runs: here the real printing writes the files that
    // are read back below.
    brv::ResultadoImpresionDocumentos r = brv::ImprimirDocumentos(p);
    ASSERT_TRUE(r.correcto()) << r.motivo.toStdString() << r.fallos.join('\n').toStdString();
    EXPECT_EQ(r.impresos, QList<qint32>{2});
    const QString sinImpresora =
        "No se puede imprimir en la impresora predeterminada: no hay ninguna impresora instalada en este equipo.";
    EXPECT_EQ(r.sinImpresora, sinImpresora);
    // The file is named after the document kind and the number, and the second copy gets " (2)" so
    // that it does not replace the first.
    const QStringList ficheros = {brv::RutaEnImpresiones("Facturas de Venta 2.pdf"),
                                  brv::RutaEnImpresiones("Facturas de Venta 2 (2).pdf")};
    // ASSERT, as the loop below reads these files by name and would make no sense with others.
    ASSERT_EQ(r.ficheros, ficheros);
    for (const QString& f : ficheros) {
        QProcess lector;
        lector.start("pdftotext", {f, "-"});
        ASSERT_TRUE(lector.waitForFinished(30000));
        const QString texto = QString::fromUtf8(lector.readAllStandardOutput());
        EXPECT_TRUE(texto.contains("FACTURA") && texto.contains("BANANAS")) << texto.toStdString();
        // Removed once read, so that the runs that follow do not find these names taken.
        QFile::remove(f);
    }
    // What the window shows names the printer and every file.
    EXPECT_EQ(brv::TextoResultadoImpresion(r), sinImpresora + "\nSe han guardado las impresiones en los archivos:\n"
                                                   + ficheros.join('\n'));
    // Every invoice, one copy each: six files, counted rather than named.
    r = brv::ImprimirDocumentos([&] {
        // A lambda called on the spot builds the request for all the invoices; its copies are not
        // touched, which gives one for each.
        brv::PeticionImpresionDocumentos todas = peticion(ModoImpresion::Todos);
        todas.impresora.clear();
        return todas;
    }());
    ASSERT_TRUE(r.correcto()) << r.motivo.toStdString() << r.fallos.join('\n').toStdString();
    EXPECT_EQ(r.ficheros.size(), 6);
    // With six files the text gives their number and the folder, where two were listed by name.
    EXPECT_EQ(brv::TextoResultadoImpresion(r), sinImpresora
                                                   + "\nSe han guardado 6 impresiones en archivos de la carpeta:\n"
                                                   + brv::RutaEnDatos("Impresiones"));
    for (const QString& f : r.ficheros)
        QFile::remove(f);
    // The ticket goes through the recording seam. The runs above did not use it, so llamadas is
    // still empty and must end with the single call for invoice 2, even with no printer installed.
    brv::PeticionImpresionDocumentos ticket = peticion(ModoImpresion::Actual);
    ticket.CodigoFormato = 2;
    r = imprimir(ticket);
    EXPECT_TRUE(r.correcto()) << r.motivo.toStdString();
    EXPECT_EQ(numeros(), std::vector<qint32>{2});
}

TEST_F(RunImpresion, LoQueFallaSeDiceYLoQueImpideImprimirParaLaEjecucion)
{
    // Counts the calls, to show where the run stops.
    int n = 0;
    const brv::ResultadoImpresionDocumentos r =
        brv::ImprimirDocumentos(peticion(ModoImpresion::Todos), [&](qint32, qint32 numero, brv::SuperficieImpresion*) {
            brv::EstadoImpresionDocumento e;
            ++n;
            e.impreso = true;
            // Printed, but with something to tell: the run goes on, and the failure is kept with
            // the record's number before it, "Nº 2: ".
            if (numero == 2)
                e.fallos << "pie: sin papel";
            // Not printed, with a reason: the run ends here. Invoices 5 and 6 are never tried, so
            // n stays at 4, impresos holds 1 to 3, and the reason becomes that of the whole run.
            if (numero == 4) {
                e.impreso = false;
                e.motivo = "La impresora no responde.";
            }
            return e;
        });
    EXPECT_EQ(n, 4);
    EXPECT_EQ(r.impresos, (QList<qint32>{1, 2, 3}));
    EXPECT_EQ(r.fallos, QStringList{"Nº 2: pie: sin papel"});
    EXPECT_EQ(r.motivo, "La impresora no responde.");
}

TEST_F(RunImpresion, UnaSegundaEjecucionMientrasTantoSeRechaza)
{
    brv::ResultadoImpresionDocumentos dentro;
    brv::ImprimirDocumentos(peticion(ModoImpresion::Actual), [&](qint32, qint32, brv::SuperficieImpresion*) {
        // Started from inside the seam, while the outer run is still in progress. Both are on the
        // same thread, so the inner one has to return with a refusal; waiting for the first to end
        // would never finish. It is given no seam, since it must be turned away before printing.
        dentro = brv::ImprimirDocumentos(peticion(ModoImpresion::Actual), {});
        return brv::EstadoImpresionDocumento{};
    });
    EXPECT_TRUE(dentro.motivo.contains("Ya se está imprimiendo")) << dentro.motivo.toStdString();
}

TEST_F(RunImpresion, CopiasInicialesDelClienteDeLosDocumentosDeCliente)
{
    // Customer 7 asks for 3 copies and gets them on invoice 1, but not on a ticket, where the
    // answer is 1 for the same customer.
    empresa->insertar("Clientes", {{"Codigo", 7}, {"Razon Social", "Lola"}, {"Copias", 3}});
    // Zero copies in the customer's record count as one: invoice 3 belongs to customer 8.
    empresa->insertar("Clientes", {{"Codigo", 8}, {"Razon Social", "Juan"}, {"Copias", 0}});
    empresa->insertar("Cabecera Tickets de Venta", {{"Numero", 1}, {"Cliente", 7}});
    EXPECT_EQ(brv::CopiasIniciales("Cabecera Facturas de Venta", "1"), 3);
    EXPECT_EQ(brv::CopiasIniciales("Cabecera Tickets de Venta", "1"), 1);
    EXPECT_EQ(brv::CopiasIniciales("Cabecera Facturas de Venta", "3"), 1);
    EXPECT_EQ(brv::CopiasIniciales("Cabecera Facturas de Venta", "5"), 1); // customer 9 does not exist
    // No invoice 99 exists, so there is no customer to ask, and the answer is again 1.
    EXPECT_EQ(brv::CopiasIniciales("Cabecera Facturas de Venta", "99"), 1);
}

TEST_F(RunImpresion, DestinatarioDelClienteOElProveedorDelPedido)
{
    // Only customer 7 is stored, so invoice 3, of customer 8, has no receiver and gives an empty
    // text rather than an error.
    empresa->insertar("Clientes", {{"Codigo", 7}, {"Razon Social", "Lola"}, {"E-Mail", "lola@correo.test"}});
    empresa->insertar("Proveedores", {{"Codigo", 4}, {"Razon Social", "Tintes"}, {"E-Mail", "pedidos@tintes.test"}});
    empresa->insertar("Cabecera Pedidos a Proveedores", {{"Numero", 1}, {"Proveedor", 4}});
    // Same supplier and same number as the order above, to show that the document kind decides: an
    // order to a supplier is sent to its address, while a purchase invoice has no receiver.
    empresa->insertar("Cabecera Facturas de Compra", {{"Numero", 1}, {"Proveedor", 4}});
    EXPECT_EQ(brv::DestinatarioCorreoRegistro("Cabecera Facturas de Venta", "1"), "lola@correo.test");
    EXPECT_EQ(brv::DestinatarioCorreoRegistro("Cabecera Facturas de Venta", "3"), "");
    EXPECT_EQ(brv::DestinatarioCorreoRegistro("Cabecera Pedidos a Proveedores", "1"), "pedidos@tintes.test");
    EXPECT_EQ(brv::DestinatarioCorreoRegistro("Cabecera Facturas de Compra", "1"), "");
    // A master record is its own receiver.
    empresa->insertar("Empleados", {{"Codigo", 2}, {"Nombre", "Ana"}, {"E-Mail", " ana@salon.test "}});
    // For these tables the second argument is the record's own code, not a document number. The
    // employee's address is stored with spaces around it and comes back trimmed, and a code that
    // does not exist gives an empty text.
    EXPECT_EQ(brv::DestinatarioCorreoRegistro("Clientes", "7"), "lola@correo.test");
    EXPECT_EQ(brv::DestinatarioCorreoRegistro("Proveedores", "4"), "pedidos@tintes.test");
    EXPECT_EQ(brv::DestinatarioCorreoRegistro("Empleados", "2"), "ana@salon.test");
    EXPECT_EQ(brv::DestinatarioCorreoRegistro("Clientes", "12"), "");
}

} // namespace

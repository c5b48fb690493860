/*
 * Checks how a ticket job gets from the printer settings to the paper. Each test writes settings
 * with tpv and puerto, ImpresoraTicket::De turns them into a route and a printer, and
 * ImprimirTicket sends a TrabajoTicket along that route. The settings have to be in place before
 * De is called, since its result is what gets printed with. Output is captured per route: a
 * SalidaMemoria from a replaced factory for the raw queue, a pseudoterminal for serial, a file in
 * a temporary folder for a device, and a PDF for drawn pages.
 */
#include "ApoyoImpresion.h"
#include "apoyo/Entorno.h"
#include "apoyo/ImprimirQt.h"
#include "apoyo/Pseudoterminal.h"
#include "platform/print/Superficie.h"
#include "printing/PaginaTicket.h"

#include <QFile>
#include <QProcess>

using namespace pruebas;

namespace {

// One row of the route table: four settings, then the route and printer name expected from them.
// nombre becomes the suffix of the test name, so it must be unique and hold only letters, digits
// or underscores. Port routes expect an empty impresora.
struct CasoRuta {
    const char* nombre;
    const char* conexion;
    const char* usarCodigos;
    const char* modelo;
    const char* puerto;
    brv::RutaTicket ruta;
    const char* impresora;
};

class EleccionRuta : public ConAjustesImpresora, public ::testing::WithParamInterface<CasoRuta> {};

TEST_P(EleccionRuta, SeEligePorLosAjustes)
{
    const CasoRuta& c = GetParam();
    tpv("ConexionTicket1", c.conexion);
    tpv("UsarCodigosControlTicket1", c.usarCodigos);
    tpv("TicketModelo", c.modelo);
    tpv("TicketPuerto", c.puerto);
    const brv::ImpresoraTicket i = brv::ImpresoraTicket::De(false);
    EXPECT_EQ(i.ruta, c.ruta);
    EXPECT_EQ(i.impresora, QString::fromUtf8(c.impresora));
}

using R = brv::RutaTicket;
// The rows also pin precedence. A "[Windows]. " connection wins over the port, so the first row is
// drawn despite "COM 1", and the prefix is dropped from the printer name. Control codes turn that
// connection raw, except for "Archivo PDF". A "[Windows]. " model is drawn even with codes on and
// LPT1 set.
INSTANTIATE_TEST_SUITE_P(
    Ajustes, EleccionRuta,
    ::testing::Values(CasoRuta{"ConexionSinCodigosSeDibuja", "[Windows]. Termica", "No", "", "COM 1", R::Dibujada, "Termica"},
                      CasoRuta{"ConexionConCodigosVaCruda", "[Windows]. Termica", "Si", "", "", R::Cruda, "Termica"},
                      CasoRuta{"ArchivoPdfConCodigosSeDibuja", "[Windows]. Archivo PDF", "Si", "", "", R::Dibujada,
                               "Archivo PDF"},
                      CasoRuta{"ModeloWindowsSeDibuja", "", "Si", "[Windows]. Laser", "LPT1", R::Dibujada, "Laser"},
                      CasoRuta{"Com3EsSerie", "", "", "TM-T88", "COM 3", R::Serie, ""},
                      CasoRuta{"Com9EsDispositivo", "", "", "", "COM 9", R::Dispositivo, ""},
                      CasoRuta{"ImpresoraEsLpt1", "", "", "", "Impresora", R::Dispositivo, ""}),
    [](const auto& info) { return std::string(info.param.nombre); });

class CanalTicket : public ConAjustesImpresora {
protected:
    // The codes of a usual thermal printer.
    void codigos(const QString& t)
    {
        // Each value is a list of decimal byte values: "27,64" reaches the printer as 1B 40. The
        // prefix t picks the printer: "Ticket" goes with De(false), "Ticket2" with De(true).
        tpv(t + "InicioDatos", "27,64");
        tpv(t + "FinDatos", "27,100,3");
        tpv(t + "ActivaGrande", "29,33,17");
        tpv(t + "QuitaGrande", "29,33,0");
        tpv(t + "ActivaSubrayado", "27,45,1");
        tpv(t + "QuitaSubrayado", "27,45,0");
        tpv(t + "ActivaColor", "27,114,1");
        tpv(t + "QuitaColor", "27,114,0");
    }
    // A page of two rows: a large, underlined row in blue, and a plain one.
    static brv::TrabajoTicket paginaDeDosFilas()
    {
        brv::PaginaTicket p(2);
        brv::ElementoTicket titulo;
        titulo.texto = "SALON";
        titulo.horizontal = 1;
        titulo.vertical = 1;
        // With the settings from codigos, size 12 brings out the ActivaGrande and QuitaGrande
        // codes and "Azul" the colour ones, while size 8 and "Negro" in the other row add no
        // codes.
        titulo.tamano = 12;
        titulo.subrayado = true;
        titulo.color = "Azul";
        p.Colocar(titulo);
        brv::ElementoTicket fila;
        fila.texto = "Año";
        // Columns count from 1, so column 3 puts two spaces before the text, as FilaPlana expects.
        fila.horizontal = 3;
        fila.vertical = 2;
        fila.tamano = 8;
        fila.color = "Negro";
        p.Colocar(fila);
        return p.Trabajo();
    }
    // Milliseconds of each wait requested, in order. The hook records them instead of sleeping, so
    // tests can check delays without spending the time.
    std::vector<int> esperas;
    void contarEsperas()
    {
        brv::FijarEsperaPuertoTicket([this](int ms) { esperas.push_back(ms); });
    }
};

// The lengths are explicit because the closing codes contain zero bytes, at which a plain C string
// would be cut. Codes nest: colour, underline, large on the way in, and the reverse on the way
// out.
const QByteArray FilaTituloConCodigos = QByteArray("\x1b\x72\x01\x1b\x2d\x01\x1d\x21\x11", 9) + "SALON"
                                        + QByteArray("\x1d\x21\x00\x1b\x2d\x00\x1b\x72\x00", 9);
// The ñ travels as the single byte F1, not as its two UTF-8 bytes.
const QByteArray FilaPlana = QByteArray("  A\xf1o");

TEST_F(CanalTicket, CrudaPorLaColaDeImpresion)
{
    tpv("ConexionTicket1", "[Windows]. Termica");
    tpv("UsarCodigosControlTicket1", "Si");
    codigos("Ticket");
    QByteArray trabajo;
    QString impresora;
    brv::FijarFabricaSalidaTicket([&](const brv::ImpresoraTicket& i) {
        impresora = i.impresora;
        return std::make_unique<SalidaMemoria>(&trabajo);
    });
    contarEsperas();
    const brv::ResultadoImpresion r = brv::ImprimirTicket(brv::ImpresoraTicket::De(false), paginaDeDosFilas());
    // On the raw route the start and end codes frame the job, and each row ends in LF CR, in that
    // order.
    const QByteArray esperado = QByteArray("\x1b\x40") + FilaTituloConCodigos + "\n\r" + FilaPlana + "\n\r"
                                + QByteArray("\x1b\x64\x03");
    EXPECT_EQ(trabajo, esperado);
    EXPECT_EQ(impresora, "Termica");
    EXPECT_TRUE(r.correcta());
    EXPECT_EQ(r.bytes, esperado.size());
    EXPECT_EQ(r.lineas, 2);
    // The port delay doesn't apply to the print queue.
    EXPECT_TRUE(esperas.empty());
}

TEST_F(CanalTicket, SeriePorUnPseudoterminal)
{
    Pseudoterminal pty;
    ASSERT_TRUE(pty.valido());
    tpv("PuertoTicket2", "COM 3");
    puerto("COM 3", pty.nombre());
    tpv("RetardoPuertoImpresion", "0");
    codigos("Ticket2");
    // Only the speed is set; parity, data bits and stop bits come out as N,8,1.
    tpv("Ticket2VelocidadPuerto", "19200");
    const brv::ImpresoraTicket i = brv::ImpresoraTicket::De(true);
    ASSERT_EQ(i.ruta, brv::RutaTicket::Serie);
    EXPECT_EQ(i.ajustesSerie, "19200,N,8,1");
    brv::TrabajoTicket t = paginaDeDosFilas();
    // Codes added after the rows must come out before the closing FinDatos bytes, not after them.
    t.codigos(QByteArray("\x1d\x56\x00", 3));
    const brv::ResultadoImpresion r = brv::ImprimirTicket(i, t);
    const QByteArray esperado = QByteArray("\x1b\x40") + FilaTituloConCodigos + "\n\r" + FilaPlana + "\n\r"
                                + QByteArray("\x1d\x56\x00", 3) + QByteArray("\x1b\x64\x03");
    EXPECT_EQ(pty.leer(esperado.size()), esperado);
    EXPECT_TRUE(r.correcta()) << r.error.toStdString();
}

TEST_F(CanalTicket, DispositivoSinInicioNiFinConSaltoDelDispositivo)
{
    CarpetaTemporal carpeta;
    tpv("TicketPuerto", "Impresora");
    // The port named "Impresora" resolves to LPT1, so the path is mapped under that name.
    puerto("LPT1", carpeta.ruta("lp0"));
    codigos("Ticket");
    contarEsperas();
    const brv::ResultadoImpresion r = brv::ImprimirTicket(brv::ImpresoraTicket::De(false), paginaDeDosFilas());
    QFile f(carpeta.ruta("lp0"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // InicioDatos and FinDatos are configured but must not appear on a device, and rows end in CR
    // LF here rather than LF CR.
    EXPECT_EQ(f.readAll(), FilaTituloConCodigos + "\r\n" + FilaPlana + "\r\n");
    EXPECT_TRUE(r.correcta());
    // One wait per row, 100 ms each when RetardoPuertoImpresion isn't set.
    EXPECT_EQ(esperas, (std::vector<int>{100, 100}));
}

TEST_F(CanalTicket, RetardoDelPuerto)
{
    CarpetaTemporal carpeta;
    tpv("TicketPuerto", "LPT1");
    puerto("LPT1", carpeta.ruta("lp0"));
    contarEsperas();
    // Text that isn't a number counts as 0 and still requests a wait; an empty setting falls back
    // to 100.
    const std::pair<const char*, int> casos[] = {{"25", 25}, {"abc", 0}, {"", 100}};
    for (const auto& [ajuste, ms] : casos) {
        tpv("RetardoPuertoImpresion", ajuste);
        esperas.clear();
        brv::TrabajoTicket t;
        t.linea("uno");
        brv::ImprimirTicket(brv::ImpresoraTicket::De(false), t);
        EXPECT_EQ(esperas, std::vector<int>{ms}) << ajuste;
    }
}

TEST_F(CanalTicket, CodigosSueltosSinMarco)
{
    tpv("ConexionTicket1", "[Windows]. Termica");
    tpv("UsarCodigosControlTicket1", "Si");
    codigos("Ticket");
    brv::TrabajoTicket t;
    // Without this, the InicioDatos and FinDatos codes set above would surround the five bytes.
    t.conInicioYFin = false;
    t.codigos(QByteArray("\x1b\x70\x00\x19\xfa", 5));
    EXPECT_EQ(brv::BytesTrabajoTicket(brv::ImpresoraTicket::De(false), t), QByteArray("\x1b\x70\x00\x19\xfa", 5));
}

TEST_F(CanalTicket, UnFalloSeDiceYNoSeDaPorImpreso)
{
    tpv("TicketPuerto", "LPT1");
    // The folder itself is missing, so the file can't be created on opening, as happens with lp0
    // in the temporary folder.
    puerto("LPT1", "/no-existe/carpeta/lp0");
    brv::TrabajoTicket t;
    t.linea("uno");
    brv::ResultadoImpresion r = brv::ImprimirTicket(brv::ImpresoraTicket::De(false), t);
    EXPECT_FALSE(r.abierta);
    EXPECT_FALSE(r.correcta());
    EXPECT_FALSE(r.error.isEmpty());

    tpv("TicketPuerto", "COM 4");
    puerto("COM 4", "/dev/no-existe-este-puerto");
    r = brv::ImprimirTicket(brv::ImpresoraTicket::De(false), t);
    EXPECT_FALSE(r.abierta);
    EXPECT_EQ(r.bytes, 0);

    tpv("TicketPuerto", "Cajon");
    r = brv::ImprimirTicket(brv::ImpresoraTicket::De(false), t);
    EXPECT_FALSE(r.correcta());
    EXPECT_TRUE(r.error.contains("Cajon"));
}

TEST_F(CanalTicket, ColaQueNoAbreAvisaYNoImprime)
{
    tpv("ConexionTicket1", "[Windows]. Termica");
    tpv("UsarCodigosControlTicket1", "Si");
    QByteArray trabajo;
    brv::FijarFabricaSalidaTicket(
        [&](const brv::ImpresoraTicket&) { return std::make_unique<SalidaMemoria>(&trabajo, false); });
    // The answer is queued before printing because the warning appears inside ImprimirTicket.
    dialogos().responder(brv::Respuesta::Aceptar);
    brv::TrabajoTicket t;
    t.linea("uno");
    const brv::ResultadoImpresion r = brv::ImprimirTicket(brv::ImpresoraTicket::De(false), t);
    EXPECT_FALSE(r.correcta());
    EXPECT_EQ(dialogos().textos(), QStringList({"Controlador de Impresora no reconocido."}));
    EXPECT_TRUE(trabajo.isEmpty());
}

TEST_F(CanalTicket, UnaSegundaImpresionDuranteLaPrimeraSeRechaza)
{
    tpv("ConexionTicket1", "[Windows]. Termica");
    tpv("UsarCodigosControlTicket1", "Si");
    QByteArray primera, segunda;
    brv::ResultadoImpresion interior;
    int abiertas = 0;
    brv::FijarFabricaSalidaTicket([&](const brv::ImpresoraTicket&) {
        // The first output opened writes to primera and a later one to segunda, so any byte of the
        // intruding job would show up apart.
        auto s = std::make_unique<SalidaMemoria>(abiertas++ == 0 ? &primera : &segunda);
        s->alEscribir = [&] {
            brv::TrabajoTicket otro;
            otro.linea("intrusa");
            // A refused job never reaches the factory, so abiertas stays at 1. Had the inner job
            // been opened, the count would be 2 and its own writes wouldn't start yet another
            // print.
            if (abiertas == 1)
                interior = brv::ImprimirTicket(brv::ImpresoraTicket::De(false), otro);
        };
        return s;
    });
    brv::TrabajoTicket t;
    t.linea("uno");
    t.linea("dos");
    EXPECT_TRUE(brv::ImprimirTicket(brv::ImpresoraTicket::De(false), t).correcta());
    EXPECT_EQ(primera, QByteArray("uno\n\rdos\n\r"));
    EXPECT_FALSE(interior.correcta());
    EXPECT_FALSE(interior.abierta);
    EXPECT_TRUE(segunda.isEmpty());
    // The in-progress mark must be released at the end, or later tickets would be refused too.
    EXPECT_FALSE(brv::ImpresionTicketEnCurso());
}

TEST_F(CanalTicket, DibujadaEnLaImpresoraDePagina)
{
    CarpetaTemporal carpeta;
    tpv("ConexionTicket1", "[Windows]. PDF");
    auto pdf = brv::SuperficieImpresion::EnPdf(carpeta.ruta("t.pdf"));
    const brv::ResultadoImpresion r = brv::ImprimirTicket(brv::ImpresoraTicket::De(false), paginaDeDosFilas(), pdf.get());
    // The document has to be finished before pdftotext reads the file.
    ASSERT_TRUE(pdf->terminarDocumento());
    EXPECT_TRUE(r.correcta());
    EXPECT_EQ(r.lineas, 2);
    QProcess p;
    p.start("pdftotext", {"-layout", carpeta.ruta("t.pdf"), "-"});
    // Also fails when pdftotext can't be started, so the tool must be installed where the tests
    // run.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QStringList lineas = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Stops the test here if rows are missing, before lineas[1] is indexed.
    ASSERT_GE(lineas.size(), 2);
    EXPECT_EQ(lineas[0].trimmed(), "SALON");
    EXPECT_EQ(lineas[1].trimmed(), "Año");
}

} // namespace

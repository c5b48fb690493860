// Lists and grids printed to PDF and read back.

#include "Impresion.h"

#include "core/ImprimirListas.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "platform/dao/Dao.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"
#include "platform/settings/Configuracion.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

using namespace brv;
using pruebas::lineas;
using pruebas::listaDe;

namespace {

// Prints lists and grids to PDF and checks the result through the page texts and the position of
// single words. The last flags of a print call matter throughout: the first of them ends the
// document and the next one starts it, so two calls can share one document. The derived fixture
// adds a company database and the settings that put its lines in the heading. The later tests
// replace the program's printer or the list of installed ones, to follow a print that has to go to
// a file instead or that fails.
class ImprimirListas : public pruebas::ConImpresora {};

// Codes are padded to four digits, so row 7 is "C0007", "Cliente 7" and "7,50". No row is
// selected; tests that need a selection set it on their copy.
ListaImprimible clientes(int filas)
{
    QList<QStringList> datos;
    for (int i = 1; i <= filas; ++i)
        datos << QStringList{QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')),
                             QStringLiteral("Cliente %1").arg(i), QStringLiteral("%1,50").arg(i)};
    return listaDe({{"Codigo", 1200, false}, {"Nombre", 4000, false}, {"Saldo", 1500, true}}, datos);
}


} // namespace

// An open company whose "Datos Empresa" holds the identity of the heading.
class ImprimirListasDeEmpresa : public ImprimirListas {
protected:
    void SetUp() override
    {
        ImprimirListas::SetUp();
        QDir().mkpath(RutaEnDatos(QString()));
        dao::Database bd = dao::Database::CreateDatabase(RutaEnDatos("01.MDB"));
        dao::TableDef t = bd.CreateTableDef("Datos Empresa");
        for (const char* campo : {"Nombre", "Razon Social", "Domicilio", "Poblacion", "Provincia", "Telefono 1", "Fax", "NIF"})
            t.Fields.push_back(t.CreateField(campo, dao::dbText, 60));
        t.Fields.push_back(t.CreateField("Codigo Postal", dao::dbLong));
        bd.AppendTableDef(t);
        // The postal code goes in as the number 1001 because its field is a long; the heading is
        // expected to show it with five digits, "01001".
        bd.Execute("INSERT INTO [Datos Empresa] ([Nombre],[Razon Social],[Domicilio],[Codigo Postal],[Poblacion],"
                   "[Provincia],[Telefono 1],[Fax],[NIF]) VALUES (?,?,?,?,?,?,?,?,?)",
                   {"ARANTZA", "PELUQUERIA ARANTZA S.L.", "Calle Mayor 1", 1001, "Vitoria", "Araba", "945000000",
                    "945000001", "B12345678"});
        bd.Close();
        FicheroEmpresa = "01.MDB";
        // The address and telephone options are not set, so those two lines must be missing from
        // the heading although the record has the data.
        for (const char* clave : {"RazonSocialCabeceraEmpresa", "PoblacionCabeceraEmpresa", "NIFCabeceraEmpresa"})
            GuardarConfiguracion("Opciones", clave, "Si");
    }
    void TearDown() override
    {
        for (const char* clave : {"RazonSocialCabeceraEmpresa", "PoblacionCabeceraEmpresa", "NIFCabeceraEmpresa"})
            BorrarConfiguracion("Opciones", clave);
        // Printing the heading may leave the company database open; it is closed before its file
        // is removed, since some systems refuse to delete an open file.
        if (BaseDatosEmpresaAbierta.isOpen())
            BaseDatosEmpresaAbierta.Close();
        FicheroEmpresa.clear();
        QFile::remove(RutaEnDatos("01.MDB"));
        ImprimirListas::TearDown();
    }
};

TEST_F(ImprimirListasDeEmpresa, CabeceraFilasYCierre)
{
    // The last three flags end the document, start it and ask for the company lines.
    ImprimirLista(clientes(3), "Listado de Clientes", false, "Desde C0001", "Hasta C0003", "Registros listados: 3",
                  "Fin del listado", true, true, true);
    EXPECT_TRUE(dialogos().preguntas().empty());
    const QStringList paginas = paginasPdf();
    ASSERT_EQ(paginas.size(), 1);
    const QStringList l = lineas(paginas[0]);
    // The subtitles share their lines with the date and the page number. Runs of spaces count as
    // one here: the heading line itself has two spaces between postal code, town and province.
    const QStringList esperado{
        "Listado de Clientes",
        "PELUQUERIA ARANTZA S.L.",
        "01001 Vitoria Araba",
        "NIF/CIF: B12345678",
        "Desde C0001 Fecha: 15-03-2024",
        "Hasta C0003 Página: 1",
        "Codigo Nombre Saldo",
        "C0001 Cliente 1 1,50",
        "C0002 Cliente 2 2,50",
        "C0003 Cliente 3 3,50",
        "Registros listados: 3",
        "Fin del listado",
    };
    EXPECT_EQ(l, esperado);
}

TEST_F(ImprimirListas, SaltosDePaginaConCabeceraEnCadaUna)
{
    // With empty subtitles the date and the page number keep their own lines, so each page starts
    // with four fixed lines: title, date, page and column headers.
    ImprimirLista(clientes(130), "Clientes", false, "", "", "Total: 130", "", true, true);
    const QStringList paginas = paginasPdf();
    ASSERT_GE(paginas.size(), 3);
    QStringList filas;
    for (int p = 0; p < paginas.size(); ++p) {
        const QStringList l = lineas(paginas[p]);
        ASSERT_GE(l.size(), 4);
        EXPECT_EQ(l[0], "Clientes");
        EXPECT_EQ(l[1], "Fecha: 15-03-2024");
        EXPECT_EQ(l[2], QStringLiteral("Página: %1").arg(p + 1));
        EXPECT_EQ(l[3], "Codigo Nombre Saldo");
        // Rows are recognised by the "C" of their code, and the first word is kept. The header
        // "Codigo" starts with the same letter and is excluded; the closing line starts with "T".
        for (int i = 4; i < l.size(); ++i)
            if (l[i].startsWith(QLatin1Char('C')) && !l[i].startsWith(QLatin1String("Codigo")))
                filas << l[i].section(QLatin1Char(' '), 0, 0);
    }
    // Every row once, in order, across the pages; the closing line at the end.
    ASSERT_EQ(filas.size(), 130);
    for (int i = 0; i < 130; ++i)
        EXPECT_EQ(filas[i], QStringLiteral("C%1").arg(i + 1, 4, 10, QLatin1Char('0')));
    EXPECT_EQ(lineas(paginas.last()).last(), "Total: 130");
}

TEST_F(ImprimirListas, ColumnasQueNoCabenSeDejanFuera)
{
    // A4 with 5 mm margins: 20 cm wide, columns end at 19 cm. The third
    // column would end at 21 cm: it and the narrow fourth are left out.
    const ListaImprimible l = listaDe({{"Uno", 8 * 567, false}, {"Dos", 8 * 567, false}, {"Tres", 5 * 567, false},
                                       {"Cuatro", 300, false}},
                                      {{"a1", "a2", "a3", "a4"}});
    // At 567 twips per centimetre the columns end at 8, 16, 21 and about 21.5 cm. The fourth is
    // only half a centimetre wide and would fit after the second, so its absence shows that
    // printing stops at the first column that does not fit.
    ImprimirLista(l, "Anchas", false, "", "", "", "", true, true);
    const QString texto = textoPdf();
    EXPECT_TRUE(texto.contains("Dos"));
    EXPECT_TRUE(texto.contains("a2"));
    for (const char* fuera : {"Tres", "Cuatro", "a3", "a4"})
        EXPECT_FALSE(texto.contains(fuera)) << fuera;
}

TEST_F(ImprimirListas, SoloSeleccionadosSinNingunoDejaCabeceraYCierre)
{
    ImprimirLista(clientes(5), "Seleccion", true, "", "", "Nada elegido", "", true, true);
    const QStringList l = lineas(textoPdf());
    EXPECT_FALSE(textoPdf().contains("Cliente 1"));
    EXPECT_EQ(l.last(), "Nada elegido");
    // The column headers come right before the closing line, so no row was printed between them.
    EXPECT_EQ(l[l.size() - 2], "Codigo Nombre Saldo");

    ListaImprimible elegida = clientes(5);
    // Index 3 is "Cliente 4", because the names count from 1.
    elegida.filas[3].seleccionada = true;
    ImprimirLista(elegida, "Seleccion", true, "", "", "", "", true, true);
    EXPECT_TRUE(textoPdf().contains("Cliente 4"));
    EXPECT_FALSE(textoPdf().contains("Cliente 3"));
}

TEST_F(ImprimirListas, LaListaDeSumasSigueEnElMismoDocumento)
{
    // The first call starts the document but does not end it, so it stays open for the sums.
    ImprimirLista(clientes(2), "Ventas", false, "", "", "", "", false, true);
    EXPECT_TRUE(ImpresoraPrograma().documentoAbierto());
    const ListaImprimible sumas = listaDe({{"", 1200, false}, {"", 4000, false}, {"", 1500, true}},
                                          {{"", "TOTAL", "4,00"}});
    // This call continues the open document: no second heading is drawn and the empty column
    // headers leave no line, so the total follows the last row directly. The columns have the
    // widths of clientes(), which puts 4,00 (1,50 + 2,50) under the balances.
    ImprimirLista(sumas, "Ventas", false, "", "", "", "", true, false);
    EXPECT_FALSE(ImpresoraPrograma().documentoAbierto());
    const QStringList paginas = paginasPdf();
    ASSERT_EQ(paginas.size(), 1);
    const QStringList l = lineas(paginas[0]);
    EXPECT_EQ(l.mid(l.size() - 3), (QStringList{"C0001 Cliente 1 1,50", "C0002 Cliente 2 2,50", "TOTAL 4,00"}));
}

TEST_F(ImprimirListas, LaSegundaListaNumeraDesdeDosAlPasarDePagina)
{
    ImprimirLista(clientes(40), "Ventas", false, "", "", "", "", false, true);
    // The 80 rows of both lists need two pages. The second call draws no heading for page 1, yet
    // the heading after the page break must say 2.
    ImprimirLista(clientes(40), "Ventas", false, "", "", "", "", true, false);
    const QStringList paginas = paginasPdf();
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Página: 2")));
}

TEST_F(ImprimirListas, TituloCentradoAlCentimetroYTextosALaDerecha)
{
    ListaImprimible l = clientes(1);
    ImprimirLista(l, "Clientes", false, "", "", "", "", true, true);
    const QRectF titulo = cajaPalabra("Clientes");
    ASSERT_FALSE(titulo.isEmpty());
    // The title starts on a whole centimetre of the printable area.
    const double xTitulo = titulo.left() / pruebas::PuntosPorCm - pruebas::MargenCm;
    EXPECT_NEAR(xTitulo, std::round(xTitulo), 0.05);
    // The centred position is cut to whole centimetres: a title 3.4 cm wide would start at 8.3 on
    // a width of 20 and is drawn at 8. The check above alone would accept any whole centimetre.
    EXPECT_NEAR(xTitulo, std::trunc((20 - titulo.width() / pruebas::PuntosPorCm) / 2), 0.05);
    // "1,50" ends 0.2 cm left of its column's right edge (1200 + 4000 + 1500 twips).
    const QRectF saldo = cajaPalabra("1,50");
    // The three columns add up to 6700 twips, about 11.82 cm, so the figure must end near 11.62 cm
    // from the left margin.
    EXPECT_NEAR(saldo.right() / pruebas::PuntosPorCm - pruebas::MargenCm, 6700 / 567.0 - 0.2, 0.05);
}

TEST_F(ImprimirListas, RejillaSinHuecoYFilaQueNoCabeEmpiezaLaSegundaPagina)
{
    ListaImprimible rejilla = listaDe({{"Linea", 1000, false}, {"Nota", 5000, false}, {"Importe", 1500, true}}, {});
    // Each row is 567 twips high, about 1 cm. A4 with 5 mm margins leaves 28.7 cm, so 40 rows
    // cannot fit on one page.
    for (int i = 1; i <= 40; ++i)
        rejilla.filas << FilaLista{{QString::number(i), QStringLiteral("nota%1").arg(i), QStringLiteral("%1,00").arg(i)},
                                   false, 567};
    ImprimirListaAuxiliar(rejilla, "Notas", "", "", "", "", true, true);
    const QStringList paginas = paginasPdf();
    ASSERT_EQ(paginas.size(), 2);
    const QStringList p1 = lineas(paginas[0]);
    const QStringList p2 = lineas(paginas[1]);
    EXPECT_EQ(p2[0], "Notas");
    EXPECT_EQ(p2[3], "Linea Nota Importe");
    // There is no closing text, so the last line of page 1 is a row and its first word is the row
    // number. Page 2 must go on with the next one: the row that did not fit is neither lost nor
    // printed twice.
    const int ultima = p1.last().section(QLatin1Char(' '), 0, 0).toInt();
    EXPECT_EQ(p2[4].section(QLatin1Char(' '), 0, 0).toInt(), ultima + 1);
    // A right-aligned grid text ends exactly at its column's right edge.
    const QRectF importe = cajaPalabra("1,00");
    // The columns add up to 7500 twips, about 13.23 cm. Unlike a list, the grid leaves no 0.2 cm
    // gap before the edge.
    EXPECT_NEAR(importe.right() / pruebas::PuntosPorCm - pruebas::MargenCm, 7500 / 567.0, 0.05);
}

// The text of a PDF file, laid out as on the page.
static QString textoDe(const QString& ruta)
{
    QProcess p;
    // The final "-" sends the text to standard output. If the tool is missing or fails, the result
    // is empty and the text checks of the caller fail.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(ImprimirListas, SinImpresoraQueImprimaLaListaSaleEnUnPdfQueNombraLaImpresora)
{
    const QString predeterminada =
        "No se puede imprimir en la impresora predeterminada: no hay ninguna impresora instalada en este equipo.";
    // Each case pairs the installed printers with the one the program wants: none at all for the
    // default printer, or one installed under a different name. The first text of the dialog
    // depends on which of the two it is.
    struct Caso {
        const char* nombre;
        QStringList instaladas;
        QString impresora; // the program's printer ("" the default one)
        QString sinImpresora;
        std::function<void()> imprimir;
        QString fichero;
        QStringList textos;
    } casos[] = {
        {"ListaSinNingunaImpresora", {}, "", predeterminada,
         [] { ImprimirLista(clientes(3), "Clientes", false, "", "", "", "", true, true); }, "Clientes.pdf",
         {"Clientes", "Cliente 3", "3,50"}},
        {"RejillaEnUnaImpresoraQueYaNoEsta", {"Oficina"}, "Recepcion",
         "No se puede imprimir en la impresora «Recepcion»: no está instalada en este equipo.",
         [] { ImprimirListaAuxiliar(clientes(2), "Notas", "", "", "Fin", "", true, true); }, "Notas.pdf",
         {"Notas", "Cliente 2", "Fin"}},
        // The list and its sums are one document: one file, told once at its end.
        {"ListaYSumasEnUnSoloPdf", {}, "", predeterminada,
         [] {
             // The document is left open, so the dialog must wait: the file is announced once it
             // is complete.
             ImprimirLista(clientes(2), "Ventas", false, "", "", "", "", false, true);
             EXPECT_TRUE(dialogos().textos().isEmpty());
             ImprimirLista(listaDe({{"Total", 1500, true}}, {{"99,00"}}), "Ventas", false, "", "", "", "", true,
                           false);
         },
         "Ventas.pdf", {"Ventas", "Cliente 2", "99,00"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The cases share one fixture, so texts from the previous case would otherwise be counted
        // in this one.
        dialogos().reiniciar();
        FijarConsultaImpresoras([l = c.instaladas] { return l; });
        FijarImpresoraPrograma(SuperficieImpresion::EnImpresora(c.impresora));
        const QString ruta = RutaEnDatos("Impresiones/" + c.fichero);
        // A file left from an earlier run could make the text checks pass without any printing.
        QFile::remove(ruta);
        dialogos().responder(Respuesta::Aceptar);
        c.imprimir();
        // The whole list is compared, so a second dialog would fail the case too. The text gives
        // the reason first and then the full path.
        EXPECT_EQ(dialogos().textos(),
                  QStringList{c.sinImpresora + "\nSe ha guardado la impresión en el archivo:\n"
                              + QDir::toNativeSeparators(ruta)});
        const QString texto = textoDe(ruta);
        for (const QString& t : c.textos)
            EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
        // The program's printer is the one it was, ready for the next print.
        EXPECT_EQ(ImpresoraPrograma().nombre(), c.impresora);
        EXPECT_FALSE(ImpresoraPrograma().documentoAbierto());
        QFile::remove(ruta);
    }
}

TEST_F(ImprimirListas, UnFalloSinImpresoraNoDejaUnPdfAMedias)
{
    FijarConsultaImpresoras([] { return QStringList(); });
    FijarImpresoraPrograma(SuperficieImpresion::EnImpresora());
    dialogos().responder(Respuesta::Aceptar);
    // The first list is drawn into the file; the second asks for the
    // company lines with no company open, and the print fails.
    ImprimirLista(clientes(3), "Clientes", false, "", "", "", "", false, true);
    // The flags end the open document without starting a new one, and the last asks for the
    // company lines.
    ImprimirLista(clientes(1), "Clientes", false, "", "", "", "", true, false, true);
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos()[0].startsWith(QStringLiteral("Se ha producido el error nº ")));
    EXPECT_FALSE(QFile::exists(RutaEnDatos("Impresiones/Clientes.pdf")));
    // The default printer has an empty name, so this shows that the substitute PDF no longer
    // stands as the program's printer.
    EXPECT_EQ(ImpresoraPrograma().nombre(), QString());
}

TEST_F(ImprimirListas, UnFalloDeImpresoraMuestraElErrorYReponeLaFuente)
{
    FijarImpresoraPrograma(SuperficieImpresion::EnPdf(carpeta_->ruta("no/existe/x.pdf")));
    // The font is set after the printer is replaced, because it belongs to that surface. The
    // values are there to be compared after the failure: a print that changes the font must
    // restore it on the error path as well.
    ImpresoraPrograma().setFuenteNombre("Courier");
    ImpresoraPrograma().setFuenteTamano(12);
    dialogos().responder(Respuesta::Aceptar);
    ImprimirLista(clientes(3), "Clientes", false, "", "", "", "", true, true);
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos()[0].startsWith(QStringLiteral("Se ha producido el error nº ")));
    EXPECT_EQ(ImpresoraPrograma().fuenteNombre(), "Courier");
    EXPECT_EQ(ImpresoraPrograma().fuenteTamano(), 12);
}

TEST_F(ImprimirListas, LineasDeEmpresaSoloConSi)
{
    const DatosCabeceraEmpresa d{"PELUQUERIA ARANTZA S.L.", "Calle Mayor 1", "01001", "Vitoria", "Araba",
                                 "945000000", "945000001", "B12345678"};
    // Only the exact spelling "Si" turns a line on. The address has "si" and the telephone "SI",
    // so both lines are left out until the telephone is set to "Si" below.
    GuardarConfiguracion("Opciones", "RazonSocialCabeceraEmpresa", "Si");
    GuardarConfiguracion("Opciones", "DomicilioCabeceraEmpresa", "si");
    GuardarConfiguracion("Opciones", "PoblacionCabeceraEmpresa", "Si");
    GuardarConfiguracion("Opciones", "TelefonoCabeceraEmpresa", "SI");
    GuardarConfiguracion("Opciones", "NIFCabeceraEmpresa", "Si");
    EXPECT_EQ(LineasCabeceraEmpresa(d), (QStringList{"PELUQUERIA ARANTZA S.L.", "01001  Vitoria  Araba",
                                                     "NIF/CIF: B12345678"}));
    GuardarConfiguracion("Opciones", "TelefonoCabeceraEmpresa", "Si");
    EXPECT_TRUE(LineasCabeceraEmpresa(d).contains("Tlf: 945000000  Fax: 945000001"));
    // Saved settings outlast the test and would add lines to the headings of others. Removing them
    // also gives the last check: an option that is not set prints nothing.
    for (const char* clave : {"RazonSocialCabeceraEmpresa", "DomicilioCabeceraEmpresa", "PoblacionCabeceraEmpresa",
                              "TelefonoCabeceraEmpresa", "NIFCabeceraEmpresa"})
        BorrarConfiguracion("Opciones", clave);
    EXPECT_TRUE(LineasCabeceraEmpresa(d).isEmpty());
}

// The Word documents of a record without their window: the folders and
// file names, the captions, the template and PDF lists, adding a template,
// and the generation with its placeholders, its conversion and its failures.

#include "ApoyoDocumentos.h"

#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "platform/Errores.h"
#include "platform/office/ConvertirPdf.h"
#include "reports/DocumentosRegistro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace brv;

namespace {

// A fixed moment makes the file names exact. The hour has one digit on purpose, since the working
// copy and the PDF write it differently.
const QDateTime kMomentoEjemplo(QDate(2025, 3, 15), QTime(9, 30, 5));

// Adds to the base the two steps that nearly every generation here repeats: making the record's
// state with its folders, and running Generar with the record's label.
class Documentos : public pruebas::ConDocumentos {
protected:
    // The state of the window for the record, its folders made.
    DocumentosRegistro estado(const QString& tabla, const QString& codigo)
    {
        DocumentosRegistro d;
        d.tabla = tabla;
        d.codigo = codigo;
        // Creates the folders on disk as well as returning their paths, so a file can be written
        // into them straight afterwards. It throws for a table that has no documents.
        d.carpetas = CrearCarpetasDocumentos(tabla);
        return d;
    }
    ResultadoDocumento generar(DocumentosRegistro& d, const QString& plantilla, const QDateTime& m = kMomentoEjemplo)
    {
        // The label goes into the name of the PDF, while the values for the placeholders are read
        // from the database. The state is taken by reference because Generar changes its
        // UltimoPdf.
        return d.Generar(empresa->bd(), plantilla, RotuloRegistro(d.tabla, d.codigo), m);
    }
};

TEST_F(Documentos, ElEjemploDaLaCopiaDeTrabajoYElPdfConSusNombres)
{
    const QString datos = CarpetaDatos();
    plantilla("Contrato.docx", "<w:p><w:r><w:t>Contrato de {Razon Social}</w:t></w:r></w:p>");
    // Puts a converter in place that copies its input. The resulting PDF is therefore still a Word
    // package, and ParrafosWord can read the filled text back from it.
    convertidor();
    DocumentosRegistro d = estado("Clientes", "12");
    EXPECT_EQ(d.carpetas.plantillas, datos + "/Plantillas/Clientes");
    EXPECT_EQ(d.carpetas.temporal, datos + "/Plantillas/tmp");
    EXPECT_EQ(d.carpetas.documentos, datos + "/Documentos/Clientes");
    for (const QString& c : {d.carpetas.plantillas, d.carpetas.temporal, d.carpetas.documentos})
        EXPECT_TRUE(QFileInfo(c).isDir()) << c.toStdString();

    const ResultadoDocumento r = generar(d, "Contrato.docx");
    // The run's own reason is printed if it fails, and the test stops, as the checks below need
    // the PDF.
    ASSERT_TRUE(r.hecho) << r.motivo.toStdString();
    // The hour without a leading zero in the working copy, with one in the PDF.
    EXPECT_EQ(convertidos(), QStringList{datos + "/Plantillas/tmp/1203152593005 - Contrato.docx"});
    const QString pdf = datos + "/Documentos/Clientes/12 - N - Contrato - 20250315093005.pdf";
    EXPECT_EQ(r.pdf, pdf);
    // The path is kept in the state as well as returned in the result; both have to agree.
    EXPECT_EQ(d.UltimoPdf, pdf);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(pruebas::ParrafosWord(pdf), QStringList{"Contrato de N"});
    // The working copy is gone once the PDF is there.
    EXPECT_TRUE(ficheros("Plantillas/tmp").isEmpty());
    // Listed for code 12, not for code 1.
    EXPECT_EQ(DocumentosDeRegistro(d.carpetas.documentos, "12"),
              QStringList{"12 - N - Contrato - 20250315093005.pdf"});
    EXPECT_TRUE(DocumentosDeRegistro(d.carpetas.documentos, "1").isEmpty());
}

TEST_F(Documentos, LosDocumentosDeUnCodigoNoSonLosDeOtroQueEmpiezaIgual)
{
    const QString carpeta = CrearCarpetasDocumentos("Clientes").documentos;
    // Only the names matter. A document belongs to code 1 if its name starts with the code, a
    // blank, a hyphen and a blank: 12 - N fails at the second character and 1-sin blanco.pdf lacks
    // the blanks. The extension may be in capitals, and other kinds of file are left out.
    for (const char* f : {"1 - Uno - Carta - 20250101000000.pdf", "12 - N - Carta - 20250101000000.pdf",
                          "1 - Uno - Carta - 20250102000000.PDF", "1 - Uno - notas.txt", "1-sin blanco.pdf"}) {
        // Opening for writing is enough to create the file, which stays empty.
        QFile fichero(QDir(carpeta).filePath(f));
        ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(DocumentosDeRegistro(carpeta, "1"),
              QStringList({"1 - Uno - Carta - 20250101000000.pdf", "1 - Uno - Carta - 20250102000000.PDF"}));
    EXPECT_EQ(DocumentosDeRegistro(carpeta, "12"), QStringList{"12 - N - Carta - 20250101000000.pdf"});
}

TEST_F(Documentos, LaPlantillaSeRellenaConLaEmpresaYElRegistro)
{
    // The name carries characters that XML reserves. They have to be escaped in the document and
    // read back just as they were entered.
    empresa->insertar("Clientes", {{"Codigo", 7},
                                   {"Razon Social", "Lola <Pérez> & Cía"},
                                   {"Poblacion", "Getxo"},
                                   {"Codigo Postal", 48990}});
    // Placeholder names are matched without regard to case, and the word empresa at the end
    // selects the company's value over the record's. The placeholder for Poblacion is split over
    // two runs, the second one bold, as Word does when part of a word is formatted, so it can be
    // found only by joining their text.
    plantilla("Carta.docx",
              "<w:p><w:r><w:t>{Nombre empresa}</w:t></w:r></w:p>"
              "<w:p><w:r><w:t>{NIF EMPRESA} - {Razon Social empresa}</w:t></w:r></w:p>"
              "<w:p><w:r><w:t>Para {razon social}</w:t></w:r></w:p>"
              "<w:p><w:r><w:t xml:space=\"preserve\">{Codigo Postal} {Pobla</w:t></w:r>"
              "<w:r><w:rPr><w:b/></w:rPr><w:t>cion}</w:t></w:r></w:p>"
              "<w:p><w:r><w:t>Fax: {Fax}.</w:t></w:r></w:p>"
              "<w:p><w:r><w:t>{Apodo} {Contraseña empresa}</w:t></w:r></w:p>");
    convertidor();
    DocumentosRegistro d = estado("Clientes", "7");
    const ResultadoDocumento r = generar(d, "Carta.docx");
    ASSERT_TRUE(r.hecho) << r.motivo.toStdString();
    // Two placeholders stay as typed in the last paragraph and still are not reported here:
    // sinPoner is for known fields whose value could not be put in.
    EXPECT_TRUE(r.sinPoner.isEmpty());
    // Fax exists in the record but has no value, so its placeholder becomes an empty text; an
    // unknown name is left standing.
    EXPECT_EQ(pruebas::ParrafosWord(r.pdf), QStringList({"Salon Centro", "B12345678 - Peluquería Centro S.L.",
                                                         "Para Lola <Pérez> & Cía", "48990 Getxo|", "Fax: .",
                                                         // Unknown, and a password's stored form: as typed.
                                                         "{Apodo} {Contraseña empresa}"}));
}

TEST_F(Documentos, SinRegistroSoloLaEmpresaYElRotuloLoDice)
{
    plantilla("Carta.docx", "<w:p><w:r><w:t>{Nombre empresa} para {Razon Social}</w:t></w:r></w:p>");
    convertidor();
    DocumentosRegistro d = estado("Clientes", "99");
    const ResultadoDocumento r = generar(d, "Carta.docx");
    // A missing record is no failure: the document is made with the company's values, and the
    // record's placeholders stay visible.
    ASSERT_TRUE(r.hecho) << r.motivo.toStdString();
    EXPECT_EQ(pruebas::ParrafosWord(r.pdf), QStringList{"Salon Centro para {Razon Social}"});
    // The label ends in a blank and the separator begins with one, hence the two blanks before the
    // hyphen.
    EXPECT_EQ(QFileInfo(r.pdf).fileName(), "99 -  ¡¡ NO EXISTE !!  - Carta - 20250315093005.pdf");
}

TEST_F(Documentos, ElRotuloTomaElNombreDeCadaTabla)
{
    empresa->insertar("Empleados", {{"Codigo", 3}, {"Nombre", "Ana"}});
    empresa->insertar("Proveedores", {{"Codigo", 4}, {"Razon Social", "Tintes"}});
    // Employees are named by Nombre, customers and suppliers by Razon Social. A code that is not a
    // number gives the same label as one that is not found, and no error.
    const std::pair<std::pair<const char*, const char*>, QString> casos[] = {
        {{"Clientes", "12"}, "12 - N"},
        {{"Empleados", "3"}, "3 - Ana"},
        {{"Proveedores", "4"}, "4 - Tintes"},
        {{"Clientes", "99"}, "99 -  ¡¡ NO EXISTE !! "},
        {{"Clientes", "x"}, "x -  ¡¡ NO EXISTE !! "},
    };
    for (const auto& [entrada, rotulo] : casos)
        EXPECT_EQ(RotuloRegistro(entrada.first, entrada.second), rotulo) << entrada.first << " " << entrada.second;
}

TEST_F(Documentos, ElNombreDelRegistroNoSacaElPdfDeSuCarpeta)
{
    // Characters that a file name cannot hold are removed, not replaced, so a/b\c:d closes up to
    // abcd. Leading dots go too, and a name made of nothing else becomes empty. The blank before
    // the removed signs stays, which leaves one at the end of the third case.
    const std::pair<const char*, const char*> casos[] = {
        {"../x", "x"},
        {"a/b\\c:d", "abcd"},
        {"Salón \"Ana\" <1> *?|", "Salón Ana 1 "},
        {"....", ""},
        {"línea\tcon\x01saltos", "líneaconsaltos"},
    };
    for (const auto& [texto, queda] : casos)
        EXPECT_EQ(ParteNombreFichero(QString::fromUtf8(texto)), QString::fromUtf8(queda)) << texto;

    empresa->insertar("Clientes", {{"Codigo", 5}, {"Razon Social", "../../x"}});
    plantilla("Carta.docx", "<w:p><w:r><w:t>{Razon Social}</w:t></w:r></w:p>");
    convertidor();
    DocumentosRegistro d = estado("Clientes", "5");
    const ResultadoDocumento r = generar(d, "Carta.docx");
    ASSERT_TRUE(r.hecho) << r.motivo.toStdString();
    // The slashes and dots of the name are gone before the path is built, so the PDF stays in the
    // folder of its table.
    EXPECT_EQ(QFileInfo(r.pdf).absolutePath(), d.carpetas.documentos);
    EXPECT_EQ(QFileInfo(r.pdf).fileName(), "5 - x - Carta - 20250315093005.pdf");
    // The value in the document is the name as typed.
    EXPECT_EQ(pruebas::ParrafosWord(r.pdf), QStringList{"../../x"});
}

// One way for a generation to fail. The reason is compared only from its beginning, because the
// rest may carry details of the run.
struct CasoFallo {
    const char* nombre;
    const char* plantilla;  // the one chosen
    int convertidor;        // 0 none (LibreOffice looked for), 1 copies, 2 writes nothing
    const char* motivo;     // the beginning of what the run says
};

// Joins the helpers of the document tests with the parameter, so one body runs once for each
// failure.
class FallosGeneracion : public Documentos, public ::testing::WithParamInterface<CasoFallo> {};

TEST_P(FallosGeneracion, SeDiceYNoQuedaNiPdfNiCopiaNiUltimoPdf)
{
    const CasoFallo& c = GetParam();
    plantilla("Carta.docx", "<w:p><w:r><w:t>{Razon Social}</w:t></w:r></w:p>");
    {
        // The block closes both files at its end. The text of Rota.docx is then on disk before the
        // generation tries to read it as a package.
        QFile antigua(CrearCarpetasDocumentos("Clientes").plantillas + "/Antigua.doc");
        ASSERT_TRUE(antigua.open(QIODevice::WriteOnly));
        QFile rota(CrearCarpetasDocumentos("Clientes").plantillas + "/Rota.docx");
        ASSERT_TRUE(rota.open(QIODevice::WriteOnly));
        rota.write("no es un paquete");
    }
    if (c.convertidor == 0) {
        // An empty path makes the program be looked for on the computer. If it is found, its
        // absence cannot be tried and the case is skipped, not failed.
        FijarProgramaConversionPdf(QString());
        if (!ProgramaConversionPdf().isEmpty())
            GTEST_SKIP() << "LibreOffice está instalado: su falta no se puede probar aquí.";
    } else {
        // The argument is true only for case 2, where the converter runs but leaves no PDF behind.
        convertidor(c.convertidor == 2);
    }
    DocumentosRegistro d = estado("Clientes", "12");
    // Filled in beforehand, so that the check below shows that a failed run clears it and does not
    // leave the earlier document looking like the new one.
    d.UltimoPdf = "de antes.pdf";
    const ResultadoDocumento r = generar(d, QString::fromUtf8(c.plantilla));
    EXPECT_FALSE(r.hecho);
    EXPECT_TRUE(r.motivo.startsWith(QString::fromUtf8(c.motivo))) << r.motivo.toStdString();
    EXPECT_TRUE(r.pdf.isEmpty());
    EXPECT_TRUE(d.UltimoPdf.isEmpty());
    EXPECT_TRUE(ficheros("Documentos/Clientes").isEmpty());
    // The working copy must go on failure too, including the cases where it had already been made
    // when the error came.
    EXPECT_TRUE(ficheros("Plantillas/tmp").isEmpty());
}

// The last argument names each run after its case. GoogleTest accepts only letters, digits and
// underscores there and needs the names to differ, so a new case has to keep to that.
INSTANTIATE_TEST_SUITE_P(
    Casos, FallosGeneracion,
    ::testing::Values(
        CasoFallo{"NingunaPlantillaElegida", "", 1, "Elija en la lista la plantilla del documento."},
        CasoFallo{"PlantillaQueNoEsta", "Borrada.docx", 1, "No se pudo copiar la plantilla «Borrada.docx» a la carpeta de trabajo"},
        CasoFallo{"PlantillaDoc", "Antigua.doc", 1,
                  "La plantilla «Antigua.doc» es un documento de Word antiguo (.doc), que no se puede rellenar. "
                  "Ábrala en Word o LibreOffice, guárdela como documento de Word (.docx) y añada esa copia."},
        CasoFallo{"PlantillaQueNoEsUnPaquete", "Rota.docx", 1,
                  "No se pudo rellenar la plantilla «Rota.docx»: El fichero «Rota.docx» no es un documento de "
                  "Word (.docx)."},
        CasoFallo{"SinLibreOffice", "Carta.docx", 0, "No se puede crear el PDF: LibreOffice no está instalado"},
        CasoFallo{"ElConvertidorNoHaceElPdf", "Carta.docx", 2, "LibreOffice no pudo convertir"}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(Documentos, UnValorQueNingunDocumentoAdmiteSePasaPorAltoYSeDice)
{
    // The observations hold control character 2, which XML 1.0 does not allow even in escaped
    // form, so the value cannot be written into the document.
    empresa->insertar("Clientes", {{"Codigo", 8}, {"Razon Social", "Ana"}, {"Observaciones", QString("a") + QChar(2)}});
    plantilla("Carta.docx", "<w:p><w:r><w:t>{Razon Social}: {Observaciones}</w:t></w:r></w:p>");
    convertidor();
    DocumentosRegistro d = estado("Clientes", "8");
    const ResultadoDocumento r = generar(d, "Carta.docx");
    ASSERT_TRUE(r.hecho) << r.motivo.toStdString();
    // The run still counts as done. The placeholder stays in the text and is named in sinPoner, so
    // the user can be told what is missing.
    EXPECT_EQ(r.sinPoner, QStringList{"{Observaciones}"});
    EXPECT_EQ(pruebas::ParrafosWord(r.pdf), QStringList{"Ana: {Observaciones}"});
}

TEST_F(Documentos, AgregarPlantillaCopiaUnDocxYRechazaLoDemas)
{
    const QString carpeta = CrearCarpetasDocumentos("Clientes").plantillas;
    // A folder outside the templates, so that the file is really brought in from somewhere else.
    const QString fuera = empresa->ruta("fuera");
    QDir().mkpath(fuera);
    pruebas::EscribirCartaWord(fuera + "/Contrato.docx", "<w:p><w:r><w:t>nuevo</w:t></w:r></w:p>");
    // A template of the same name is already there: adding the new one must replace its content
    // without asking or failing.
    plantilla("Contrato.docx", "<w:p><w:r><w:t>viejo</w:t></w:r></w:p>");
    AgregarPlantillaDocumento(carpeta, fuera + "/Contrato.docx");
    EXPECT_EQ(pruebas::ParrafosWord(carpeta + "/Contrato.docx"), QStringList{"nuevo"});
    // Chosen from the folder itself: it stays.
    AgregarPlantillaDocumento(carpeta, carpeta + "/Contrato.docx");
    // Source and target are the same file here. Clearing the target before copying would lose the
    // template, so its text is read again.
    EXPECT_EQ(pruebas::ParrafosWord(carpeta + "/Contrato.docx"), QStringList{"nuevo"});

    const std::pair<const char*, const char*> rechazos[] = {
        {"Antigua.doc", "La plantilla «Antigua.doc» es un documento de Word antiguo (.doc)"},
        {"notas.txt", "El fichero «notas.txt» no es una plantilla: las plantillas son documentos de Word (.docx)."},
    };
    // ADD_FAILURE and not FAIL inside the loop, so that one file wrongly accepted does not keep
    // the next one from being tried.
    for (const auto& [nombre, motivo] : rechazos) {
        QFile f(fuera + "/" + nombre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        try {
            AgregarPlantillaDocumento(carpeta, f.fileName());
            ADD_FAILURE() << "added " << nombre;
        } catch (const ErrorNumerado& e) {
            EXPECT_TRUE(e.descripcion().startsWith(QString::fromUtf8(motivo))) << e.descripcion().toStdString();
        }
    }
    try {
        AgregarPlantillaDocumento(carpeta, fuera + "/Borrada.docx");
        ADD_FAILURE() << "added a file that is not there";
    } catch (const ErrorNumerado& e) {
        // The whole text is compared this time, since it names both the file and the folder.
        EXPECT_EQ(e.descripcion(), "No se pudo copiar la plantilla «Borrada.docx» a la carpeta " + carpeta + ".");
    }
    // None of the refused files left anything behind, and the replaced template is there just
    // once.
    EXPECT_EQ(ficheros("Plantillas/Clientes"), QStringList{"Contrato.docx"});
}

TEST_F(Documentos, LasPlantillasSonLosDocumentosDeWordPorNombre)
{
    const QString carpeta = CrearCarpetasDocumentos("Empleados").plantillas;
    // Both Word extensions are listed in either case, and the image is not. A .doc still appears
    // in the list although Generar refuses to fill it; the refusal tells the user how to convert
    // it.
    for (const char* f : {"nomina.docx", "Alta.doc", "Contrato.DOCX", "foto.png"}) {
        QFile fichero(QDir(carpeta).filePath(f));
        ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(PlantillasDocumentos(carpeta), QStringList({"Alta.doc", "Contrato.DOCX", "nomina.docx"}));
}

TEST_F(Documentos, UnaTablaSinDocumentosNoHaceCarpetas)
{
    // The table name becomes part of a path, so one that climbs out of the folder is refused like
    // a table without documents.
    EXPECT_THROW(CrearCarpetasDocumentos("../Clientes"), ErrorNumerado);
    EXPECT_THROW(CrearCarpetasDocumentos("Articulos"), ErrorNumerado);
    // The refusal has to come before the first folder is made: not even the common parent may
    // exist.
    EXPECT_FALSE(QFileInfo(RutaEnDatos("Documentos")).exists());
}

TEST_F(Documentos, ConLibreOfficeElPdfLlevaLosDatos)
{
    // The one test here that makes a real PDF. It does not call convertidor, so the installed
    // program is used, and it is skipped where there is none.
    if (ProgramaConversionPdf().isEmpty())
        GTEST_SKIP() << "LibreOffice no está instalado en este equipo: no se prueba la conversión real.";
    plantilla("Contrato.docx", "<w:p><w:r><w:t>Contrato de {Razon Social} con {Nombre empresa}</w:t></w:r></w:p>");
    DocumentosRegistro d = estado("Clientes", "12");
    const ResultadoDocumento r = generar(d, "Contrato.docx");
    ASSERT_TRUE(r.hecho) << r.motivo.toStdString();
    QProcess p;
    // The hyphen sends the extracted text to standard output, so no further file is written. This
    // needs pdftotext on the computer; without it the wait below returns false and the test fails.
    p.start("pdftotext", {r.pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(60000));
    // Looked for inside the output and not compared whole, because the extraction adds line and
    // page breaks of its own.
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains("Contrato de N con Salon Centro"));
}

} // namespace

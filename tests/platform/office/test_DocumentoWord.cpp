// A Word package filled in: texts found in a paragraph whatever runs they
// cross, letter case ignored, the new text escaped, and the package saved
// with every other part as it was.

#include "apoyo/PaqueteWord.h"
#include "platform/office/DocumentoWord.h"
#include "platform/Errores.h"
#include "platform/xml/DocumentoXml.h"
#include "platform/zip/Zip.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// A bare picture: bytes that must come back as they went in.
const QByteArray kImagen = QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + QByteArray(300, '\xA7');

class DocumentoWordPrueba : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Writes a letter whose body is the given XML and adds a picture as an extra part, so a test
    // can check that saving leaves other parts alone. The name is fixed: a second call in the same
    // test writes to the same path.
    QString carta(const QByteArray& cuerpo)
    {
        const QString ruta = dir.filePath("carta.docx");
        pruebas::EscribirCartaWord(ruta, cuerpo, {{"word/media/logo.png", kImagen}});
        return ruta;
    }
    // Writes the given parts without adding the picture, which lets a test leave out or damage a
    // part, or give the main text another name.
    QString paquete(const std::vector<std::pair<QString, QByteArray>>& partes, const QString& nombre = "carta.docx")
    {
        const QString ruta = dir.filePath(nombre);
        pruebas::EscribirPaqueteWord(ruta, partes);
        return ruta;
    }
    QTemporaryDir dir;
};

struct CasoReemplazo {
    const char* nombre;
    const char* parrafo;   // the paragraph's XML
    const char* buscar;
    const char* poner;
    int cuantos;
    const char* queda;     // its runs afterwards, "run|run"
};

// The table's cases run on the same fixture, each with its own folder and its own carta.docx.
class Reemplazos : public DocumentoWordPrueba, public ::testing::WithParamInterface<CasoReemplazo> {};

TEST_P(Reemplazos, ElTextoDelParrafoQuedaConElValorYSusRunsConSuFormato)
{
    const CasoReemplazo& c = GetParam();
    const QString ruta = carta(c.parrafo);
    brv::DocumentoWord d = brv::DocumentoWord::Abrir(ruta);
    // The count is of replacements made, not of runs touched: a placeholder split over three runs
    // counts as 1. Zero means the text was not there, which is no error.
    EXPECT_EQ(d.Reemplazar(QString::fromUtf8(c.buscar), QString::fromUtf8(c.poner)), c.cuantos);
    d.Guardar();
    // Read back from the saved file, so this checks both the replacement and the saving. The list
    // has one element because each case has a single paragraph.
    EXPECT_EQ(pruebas::ParrafosWord(ruta), QStringList{QString::fromUtf8(c.queda)});
}

// In DosVecesEnElParrafo the runs "{Nombre} y {Nom" and "bre}" become "Ana y Ana" and an empty
// run, hence the final bar and a count of 2. ElValorLlevaLoBuscado expects 1: the search must go
// on after the inserted value, as searching inside it would find the placeholder again without
// end. ValorVacioGuardaLosBlancos keeps the blanks on both sides, which gives two in a row.
INSTANTIATE_TEST_SUITE_P(
    Casos, Reemplazos,
    ::testing::Values(
        CasoReemplazo{"EnUnRun", "<w:p><w:r><w:t>Estimada {Nombre}:</w:t></w:r></w:p>", "{Nombre}", "Ana", 1,
                      "Estimada Ana:"},
        CasoReemplazo{"SinMirarMayusculas", "<w:p><w:r><w:t>{RAZON SOCIAL}</w:t></w:r></w:p>", "{Razon Social}",
                      "Lola Pérez", 1, "Lola Pérez"},
        // A spelling mark and a bold part split the placeholder over three runs:
        // the first takes the value, the others lose their part of it.
        CasoReemplazo{"PartidoEnTresRuns",
                      "<w:p><w:r><w:t xml:space=\"preserve\">Sr. {Raz</w:t></w:r><w:proofErr w:type=\"spellStart\"/>"
                      "<w:r><w:rPr><w:b/></w:rPr><w:t>on So</w:t></w:r><w:r><w:t>cial}.</w:t></w:r></w:p>",
                      "{razon social}", "Ana López", 1, "Sr. Ana López||."},
        CasoReemplazo{"DosVecesEnElParrafo",
                      "<w:p><w:r><w:t>{Nombre} y {Nom</w:t></w:r><w:r><w:t>bre}</w:t></w:r></w:p>", "{Nombre}",
                      "Ana", 2, "Ana y Ana|"},
        CasoReemplazo{"ElValorLlevaLoBuscado", "<w:p><w:r><w:t>{Nombre}</w:t></w:r></w:p>", "{Nombre}",
                      "{Nombre} y {Nombre}", 1, "{Nombre} y {Nombre}"},
        CasoReemplazo{"ValorVacioGuardaLosBlancos", "<w:p><w:r><w:t xml:space=\"preserve\">Fax: {Fax} fin</w:t></w:r></w:p>",
                      "{Fax}", "", 1, "Fax:  fin"},
        CasoReemplazo{"UnaMarcaQueNoEsLaBuscadaQueda", "<w:p><w:r><w:t>Hola {Apodo}</w:t></w:r></w:p>", "{Nombre}",
                      "Ana", 0, "Hola {Apodo}"},
        CasoReemplazo{"CaracteresDeXmlComoSeEscribieron", "<w:p><w:r><w:t>Para {Nombre}</w:t></w:r></w:p>",
                      "{Nombre}", "Salón <Ana> & \"Cía\"", 1, "Para Salón <Ana> & \"Cía\""}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(DocumentoWordPrueba, LosDemasPartesQuedanByteAByteYLosCaracteresEscapados)
{
    const QString ruta = carta("<w:p><w:r><w:t>{Nombre}</w:t></w:r></w:p>");
    // Taken before the document is opened, to compare names and order of the entries after saving.
    const QStringList antes = brv::zip::EntradasZip(ruta);
    brv::DocumentoWord d = brv::DocumentoWord::Abrir(ruta);
    // The value is plain text, not markup: its "&amp;" is five characters that must appear as
    // typed in Word. The ampersand is therefore escaped again and stored as "&amp;amp;", and the
    // tag's brackets become &lt; and &gt;.
    d.Reemplazar("{nombre}", "<b>&amp;");
    d.Guardar();
    EXPECT_EQ(brv::zip::EntradasZip(ruta), antes);
    EXPECT_EQ(brv::zip::LeerEntradaZip(ruta, "word/media/logo.png"), kImagen);
    EXPECT_EQ(brv::zip::LeerEntradaZip(ruta, "_rels/.rels"), pruebas::RelacionesWord("word/document.xml"));
    const QByteArray texto = brv::zip::LeerEntradaZip(ruta, "word/document.xml");
    EXPECT_TRUE(texto.contains("&lt;b&gt;&amp;amp;")) << texto.constData();
    // Saving must not leave its working file beside the document.
    EXPECT_FALSE(QFile::exists(ruta + ".guardando"));
}

TEST_F(DocumentoWordPrueba, ElTextoDeUnCuadroEsUnParrafoAparte)
{
    // A text box inside a paragraph: each paragraph is searched on its own,
    // and the box's text is replaced once.
    const QString ruta = carta("<w:p><w:r><w:t>Antes {Nombre}</w:t></w:r><w:r><w:pict><w:txbxContent>"
                               "<w:p><w:r><w:t>En el cuadro {Nombre}</w:t></w:r></w:p>"
                               "</w:txbxContent></w:pict></w:r></w:p>");
    brv::DocumentoWord d = brv::DocumentoWord::Abrir(ruta);
    // One replacement for the outer paragraph and one for the box. If the outer paragraph's text
    // also took in the box's, the second placeholder would be found twice.
    EXPECT_EQ(d.Reemplazar("{Nombre}", "Ana"), 2);
    d.Guardar();
    // Looks at the text elements themselves, in document order, since one paragraph lies inside
    // the other and each text has to be seen once.
    const brv::xml::DocumentoXml x =
        brv::xml::DocumentoXml::DesdeTexto(brv::zip::LeerEntradaZip(ruta, "word/document.xml"));
    QStringList textos;
    for (const brv::xml::NodoXml& t : x.porNombreLocal("t"))
        textos << t.texto();
    EXPECT_EQ(textos, QStringList({"Antes Ana", "En el cuadro Ana"}));
}

TEST_F(DocumentoWordPrueba, ElTextoPrincipalEsElQueNombranLasRelaciones)
{
    // The package has no word/document.xml, so the main text can only be found through the
    // relationships. Their target begins with a slash, meaning the package's root, while the
    // entry's name has none; the two must still match.
    const QString ruta = paquete({{"[Content_Types].xml", pruebas::kTiposWord},
                                  {"_rels/.rels", pruebas::RelacionesWord("/word/principal.xml")},
                                  {"word/principal.xml", pruebas::TextoPrincipalWord("<w:p><w:r><w:t>{Nombre}</w:t></w:r></w:p>")}});
    brv::DocumentoWord d = brv::DocumentoWord::Abrir(ruta);
    EXPECT_EQ(d.Reemplazar("{Nombre}", "Ana"), 1);
    d.Guardar();
    EXPECT_EQ(pruebas::ParrafosWord(ruta, "word/principal.xml"), QStringList{"Ana"});
}

TEST_F(DocumentoWordPrueba, UnValorQueNingunDocumentoPuedeLlevarNoCambiaNada)
{
    const QString ruta = carta("<w:p><w:r><w:t>{Nombre}</w:t></w:r></w:p>");
    brv::DocumentoWord d = brv::DocumentoWord::Abrir(ruta);
    // Character 1 is not allowed in XML 1.0 even when escaped, so the value is refused. The
    // exception must come before any change to the document in memory: saving afterwards has to
    // write the placeholder as it was, with nothing half replaced.
    EXPECT_THROW(d.Reemplazar("{Nombre}", QStringLiteral("Ana") + QChar(1)), brv::xml::TextoXmlNoValido);
    d.Guardar();
    EXPECT_EQ(pruebas::ParrafosWord(ruta), QStringList{"{Nombre}"});
}

TEST_F(DocumentoWordPrueba, LoQueNoEsUnDocumentoDeWordSeDiceEnCastellano)
{
    const QString sinTexto = paquete({{"[Content_Types].xml", pruebas::kTiposWord}}, "vacio.docx");
    // This package has neither content types nor relationships, yet the error expected is about
    // damaged text. Without relationships, then, the main text is still looked for at
    // word/document.xml.
    const QString roto = paquete({{"word/document.xml", "<w:document"}}, "roto.docx");
    QFile antiguo(dir.filePath("antiguo.doc"));
    ASSERT_TRUE(antiguo.open(QIODevice::WriteOnly));
    antiguo.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(500, '\0'));
    // Closed before the cases run, because the bytes written may still be in QFile's buffer.
    antiguo.close();
    const std::pair<QString, const char*> casos[] = {
        {antiguo.fileName(), "El fichero «antiguo.doc» no es un documento de Word (.docx)."},
        {sinTexto, "El fichero «vacio.docx» no es un documento de Word (.docx): le falta su texto."},
        {roto, "El texto del documento «roto.docx» está dañado"},
        {dir.filePath("no-existe.docx"), "No existe el documento"},
    };
    // Only the start of each message is compared: the ones for damaged text and for a missing
    // document are given here as beginnings, not whole sentences.
    for (const auto& [ruta, motivo] : casos) {
        try {
            brv::DocumentoWord::Abrir(ruta);
            // Reached only when Abrir did not throw; without it, a file wrongly accepted would
            // pass unnoticed.
            ADD_FAILURE() << "opened " << ruta.toStdString();
        } catch (const brv::ErrorNumerado& e) {
            EXPECT_TRUE(e.descripcion().startsWith(QString::fromUtf8(motivo))) << e.descripcion().toStdString();
        }
    }
}

} // namespace

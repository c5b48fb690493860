#pragma once
// Personal documents of a customer, supplier or employee made from Word
// templates: the template (a .docx the user added to the table's template
// folder) is copied to a working copy, its placeholders are replaced by the
// company's data ("{" + field + " empresa}") and the record's ("{" + field
// + "}"), matched without regard to letter case, and the copy is turned into
// a PDF in the table's document folder. The database is only read.
//
// Folders, under the data folder: "Plantillas/<tabla>" (the templates),
// "Plantillas/tmp" (working copies, each deleted once its PDF is there or
// the run has failed) and "Documentos/<tabla>" (the PDF files). File names:
//   working copy  code + "MMddyyHmmss" + " - " + template file name
//   PDF           record caption + " - " + template name without its
//                 extension + " - " + "yyyyMMddhhmmss" + ".pdf"
// The record caption is the code, " - " and the record's name, so every
// PDF of a record begins with its code, a blank and a dash. A caption or
// code made into a file name loses what could take the file out of its
// folder or is no part of a file name (separators, "..", control
// characters and the characters Windows refuses).
//
// Only a Word package (.docx) can be filled: an old ".doc" template is
// refused, naming it and asking for a .docx copy.

#include "platform/dao/Dao.h"
#include "platform/office/DocumentoWord.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace brv {

// The tables whose records have documents: "Clientes", "Proveedores" and "Empleados".
bool TablaConDocumentos(const QString& tabla);

struct CarpetasDocumentos {
    QString plantillas; // CarpetaPlantillas
    QString temporal;   // CarpetaTemporal
    QString documentos; // CarpetaDocumentos
};
// The table's folders, each created when missing ("Documentos", then its
// table's; "Plantillas", then "tmp"; then the table's templates). Throws
// brv::ErrorNumerado naming a folder that cannot be created, or a table
// that has no documents.
CarpetasDocumentos CrearCarpetasDocumentos(const QString& tabla);

// The text as a part of a file name: without "/", "\", ":", "*", "?", '"',
// "<", ">", "|", control characters and "..".
QString ParteNombreFichero(const QString& texto);

QString RutaCopiaTrabajo(const CarpetasDocumentos& carpetas, const QString& codigo, const QString& plantilla,
                         const QDateTime& momento);
QString RutaPdfDocumento(const CarpetasDocumentos& carpetas, const QString& rotulo, const QString& plantilla,
                         const QDateTime& momento);

// The record caption: code, " - " and its name ("Nombre" for an employee,
// "Razon Social" otherwise); the code, " - " and the not-found mark when the
// record is not there.
QString RotuloRegistro(const QString& tabla, const QString& codigo);

// The templates of the folder (".docx" and ".doc" files, the latter to be
// refused when chosen), and the record's PDF files (those whose name begins
// with the code, a blank and a dash), both by name.
QStringList PlantillasDocumentos(const QString& carpeta);
QStringList DocumentosDeRegistro(const QString& carpeta, const QString& codigo);

// The reason why the file cannot be a template ("" when it can): a ".doc"
// or any other file that is not ".docx".
QString MotivoPlantillaNoValida(const QString& fichero);
// Copies the chosen file into the folder under its own name, replacing a
// template of that name. Throws brv::ErrorNumerado, in Spanish, when it is
// no template or cannot be copied.
void AgregarPlantillaDocumento(const QString& carpeta, const QString& origen);

// A placeholder and what replaces it.
struct Marcador {
    QString marca;
    QString valor;
};
// "{" + field + " empresa}" for every field of "Datos Empresa", in field
// order, with the values of each of its rows in turn (one row in practice).
std::vector<std::vector<Marcador>> MarcadoresEmpresa(dao::Database& bd);
// "{" + field + "}" for every field of the record of `tabla` whose code is
// `codigo` (read as a number); none when there is no such record. A value
// is its text as the program shows it; a missing one is empty. A column
// that holds a password's stored form is not offered.
std::vector<Marcador> MarcadoresRegistro(dao::Database& bd, const QString& tabla, const QString& codigo);

// The outcome of a generation.
struct ResultadoDocumento {
    bool hecho = false;       // the PDF is there
    QString pdf;              // its path, when it is
    QString motivo;           // why not, in Spanish, when not
    QStringList sinPoner;     // placeholders whose value no document can hold (passed over)
};

// The state of the Word documents window and its generation. Its members
// keep the window's names: AplicacionWord is the document being filled.
class DocumentosRegistro {
public:
    QString tabla;
    QString codigo;
    CarpetasDocumentos carpetas;
    QString UltimoPdf;                         // the PDF of the last generation that made one
    std::optional<DocumentoWord> AplicacionWord;

    // Opens the working copy to be filled; throws when it is no Word package,
    // naming it `nombre` (the template it was copied from).
    void abrir_word(const QString& ruta, const QString& nombre = QString());
    // Replaces every occurrence in the open document; answers True. Throws
    // xml::TextoXmlNoValido for a value no document can hold.
    bool Buscar_Reemplazar_En_Word(const QString& buscar, const QString& poner);
    // Saves the open document and lets it go.
    void guardar_word();

    // Makes the PDF of the template (a file name in the templates folder)
    // for the record shown as `rotulo`, at `momento`: the working copy, the
    // company's placeholders, then the record's, the PDF. `progreso` is told
    // the fields of each row as they are replaced (highest index, index).
    // UltimoPdf names the new PDF only when there is one. No step's failure
    // is thrown: each is told in `motivo`.
    ResultadoDocumento Generar(dao::Database& bd, const QString& plantilla, const QString& rotulo,
                               const QDateTime& momento, const std::function<void(int, int)>& progreso = {});
};

} // namespace brv

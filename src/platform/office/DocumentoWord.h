#pragma once
// A Word document (.docx) opened to have texts of its main text replaced and
// saved back, through the ZIP and XML layers: the package's entries are read
// (each checked against its CRC), its main text (the part the package's
// relationships name, "word/document.xml" in practice) is parsed, the
// replacements are made paragraph by paragraph, and saving writes the
// package again with that part changed and every other part byte for byte
// as it was.
//
// A word processor often splits one typed word over several runs of a
// paragraph (a spelling mark, an edit, a change of format in between): a
// text to find is looked for in the paragraph's whole text, whatever runs
// it crosses, and the text put in its place goes into the run where the
// found text began, the rest of the found text being taken out of the runs
// that held it. Their formats stay as they were. Letter case is ignored.
// The new text is escaped by the XML layer, so "<" or "&" shows as typed.

#include <QByteArray>
#include <QString>

#include <memory>

namespace brv {

class DocumentoWord {
public:
    DocumentoWord(DocumentoWord&&) noexcept;
    DocumentoWord& operator=(DocumentoWord&&) noexcept;
    ~DocumentoWord();

    // Opens the package at `ruta`. Throws brv::ErrorNumerado, in Spanish,
    // when the file is not a Word package (an old ".doc" among others), when
    // a part cannot be read or its main text does not parse; the message
    // names the document `nombre` (the file's own name when empty).
    static DocumentoWord Abrir(const QString& ruta, const QString& nombre = QString());

    // Replaces every occurrence of `buscar` in the main text by `poner`;
    // answers how many were replaced. An empty `buscar` replaces nothing.
    // Throws xml::TextoXmlNoValido when `poner` holds a character no
    // document can hold (nothing is replaced then).
    int Reemplazar(const QString& buscar, const QString& poner);

    // Writes the package back at the path it was opened from (the file is
    // replaced only once the new one is whole). Throws brv::ErrorNumerado
    // when it cannot be written.
    void Guardar();

    // The main text as it would be saved now (UTF-8 XML).
    QByteArray TextoPrincipal() const;

private:
    struct Datos;
    explicit DocumentoWord(std::unique_ptr<Datos> d);
    std::unique_ptr<Datos> d_;
};

} // namespace brv

#pragma once
// The rules of the family record that need no window: the names of the
// hidden background-colour list, the font a family's stored font name shows as, where a family's button
// picture is filed, what uses a family (told before it is deleted), and the
// articles that belong to it.

#include "platform/dao/Dao.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace brv {

// The picture of a family's button: a copy of the chosen picture stretched
// to 150 × 150 pixels, filed under the company's "FAMILIA" folder by code.
inline const QString kCarpetaImagenesFamilia = QStringLiteral("FAMILIA");
inline constexpr int kLadoImagenFamilia = 150;

// The colour names of the hidden background-colour list, in list order:
// "[Defecto]" first, then the palette's names.
QStringList ListaColoresFamilia();

// Which entry of the font list a stored font name shows: the entry equal to
// it (compared with case), else the first; -1 when the list is empty.
int PosicionFuenteFamilia(const QStringList& fuentes, const QString& guardada);
// The font name a family shows and saves: the stored one, or for a family
// that names none the column's default. The window adds it to its list of
// installed fonts when it is not there, so that a family stored with a font
// this computer lacks (the default "Arial" on most Linux desktops) keeps it
// when saved, instead of taking the list's first font; the touch button
// draws it with the system's nearest font.
QString FuenteAMostrarFamilia(const QString& guardada);

// What names a family: the articles whose own family it is, and the rows of
// the articles' further families.
struct UsoFamilia {
    qint64 articulos = 0;
    qint64 familiasExtra = 0;
    bool usada() const { return articulos > 0 || familiasExtra > 0; }
};
UsoFamilia UsoDeFamilia(dao::Database& bd, qint32 familia);
// The warning added to the delete question of a family in use ("" when it
// is not): the counts, and that those records keep the family's code.
QString AvisoEliminarFamilia(const UsoFamilia& uso);

// The articles whose own family is `familia` (not those that have it only
// as a further family), by reference.
struct ArticuloFamilia {
    QString referencia;
    QString descripcion;
};
std::vector<ArticuloFamilia> ArticulosDeFamilia(dao::Database& bd, qint32 familia);

// The title of a family's printed list: "Artículos de la Familia: 5 - Tintes".
QString TituloArticulosFamilia(const QString& codigo, const QString& nombre);

} // namespace brv

#pragma once
// The about box: the game's icon, name, version and date, the author, and the maker's
// web and mail addresses as links with the same pair switch as the help window.
#include <QDialog>
#include <QPoint>

#include "dialogs/helpform.h"
#include "ui/buttonrow.h"

class QLabel;
class QPushButton;

// Shows the about box modally with its top-left corner at pos.
void ShowAboutBox(QPoint pos);

class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutBox(QWidget* parent = nullptr);

  QWidget* TP;
  QWidget* Panel9;
  QLabel* Image1;
  QLabel* Product;
  QLabel* Version;
  QLabel* VersionDate;
  QWidget* LP;
  QWidget* LPP;
  QWidget* MP;
  QLabel* AuthorL;
  QLabel* HomeL;
  QLabel* EmailL;
  QLabel* Author;
  QLabel* Home;
  QLabel* EMail;
  QWidget* BP;
  QPushButton* BitBtn1;
  QPushButton* URLSW;

  void FormShow();
  void URLSWClick();
  void HomeClick();
  void EMailClick();

 private:
  void FormCreate();
  TAddressPairView Addresses() const;
  TButtonRow FRow;
};

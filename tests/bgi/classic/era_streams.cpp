// A C++ program of the era: iostream.h and fstream.h, a file written and
// read back under a DOS name, void main.
#include <fstream.h>
#include <iomanip.h>
#include <iostream.h>

void main() {
    ofstream out("HISCORE.DAT");
    if (!out) {
        cout << "cannot write HISCORE.DAT" << endl;
        return;
    }
    out << "ANN " << 9000 << endl << "BOB " << 750 << endl;
    out.close();

    ifstream in("hiscore.dat", ios::in | ios::nocreate);
    char name[10];
    long score, total = 0;
    int lines = 0;
    while (in >> name >> score) {
        cout << setw(4) << name << setw(6) << score << endl;
        total += score;
        lines++;
    }
    cout << lines << " scores, total " << total << endl;
}

// The same dialogue through the C++ streams, mixed with printf.
#include <conio.h>
#include <stdio.h>

#include <iostream>
#include <string>

int main() {
    std::string name;
    int age = 0;
    std::cout << "Name: " << std::flush;
    std::cin >> name;
    printf("Age: ");
    std::cin >> age;
    std::cout << "Hello " << name << ", " << age << '\n';
    std::cerr << "to standard error\n";
    std::cout << "Press a key";
    getch();
    return 0;
}
